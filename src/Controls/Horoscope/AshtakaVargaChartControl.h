#pragma once

#include <QBrush>
#include <QList>
#include <QWidget>

#include <optional>

namespace nv::ui {

/// One ashtakavarga table on screen as a square chart of fixed signs; it takes whatever size its host
/// gives it. An unset foreground follows the theme's chart ink.
class AshtakaVargaChartControl : public QWidget {
    Q_OBJECT
public:
    explicit AshtakaVargaChartControl(QWidget* parent = nullptr);

    /// Bindu totals by sign, element 0 for sign 1.
    void setPoints(std::optional<QList<int>> points);
    void setTitle(std::optional<QString> title);
    void setForeground(std::optional<QBrush> brush);

    [[nodiscard]] const std::optional<QList<int>>& points() const { return m_points; }
    [[nodiscard]] const std::optional<QString>& title() const { return m_title; }
    [[nodiscard]] QBrush ink() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    template <class T> void assign(T& field, T value);

    std::optional<QList<int>> m_points;
    std::optional<QString> m_title;
    std::optional<QBrush> m_foreground;
};

} // namespace nv::ui
