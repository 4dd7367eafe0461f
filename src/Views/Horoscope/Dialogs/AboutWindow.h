#pragma once

#include "Services/Shell/BuildMetadata.h"

#include <QDialog>

class QLabel;

namespace nv::ui {

/// The small window that names the product, its version and its maker.
class AboutWindow : public QDialog {
    Q_OBJECT
public:
    explicit AboutWindow(QWidget* parent = nullptr, const BuildMetadata& metadata = BuildMetadata::program());

    [[nodiscard]] QLabel* versionText() const { return m_versionText; }
    [[nodiscard]] QLabel* logo() const { return m_logo; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showLogo();

    QLabel* m_logo = nullptr;
    QLabel* m_versionText = nullptr;
};

} // namespace nv::ui
