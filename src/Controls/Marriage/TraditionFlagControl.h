#pragma once

#include "Models/Marriage/KutaTradition.h"

#include <QWidget>

namespace nv::ui {

/// The flag beside a tradition's label or row: 22 by 15, Sri Lanka's or India's.
class TraditionFlagControl : public QWidget {
    Q_OBJECT
public:
    explicit TraditionFlagControl(KutaTradition tradition = KutaTradition::SriLankan, QWidget* parent = nullptr);

    [[nodiscard]] KutaTradition tradition() const { return m_tradition; }
    void setTradition(KutaTradition tradition);

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    KutaTradition m_tradition;
};

} // namespace nv::ui
