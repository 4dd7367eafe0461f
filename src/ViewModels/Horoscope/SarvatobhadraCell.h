#pragma once

#include "ViewModels/ViewModelBase.h"

#include <QColor>
#include <QString>

#include <cmath>
#include <optional>

namespace nv::ui {

/// One of the 81 cells of the Sarvatobhadra grid: what it names, the bodies standing in its
/// nakshatra and its colours. Row and column are fixed when it is made.
class SarvatobhadraCell : public ViewModelBase {
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption NOTIFY cellChanged)
    Q_PROPERTY(QString planets READ planets NOTIFY cellChanged)
    Q_PROPERTY(double fontSize READ fontSize NOTIFY cellChanged)

public:
    SarvatobhadraCell(int row, int column, QObject* parent = nullptr)
        : ViewModelBase(parent)
        , m_row(row)
        , m_column(column) {}

    [[nodiscard]] int row() const { return m_row; }
    [[nodiscard]] int column() const { return m_column; }

    [[nodiscard]] const QString& caption() const { return m_caption; }
    void setCaption(const QString& caption) {
        setField(m_caption, caption, "Caption", &SarvatobhadraCell::cellChanged);
    }
    [[nodiscard]] const QString& planets() const { return m_planets; }
    void setPlanets(const QString& planets) {
        setField(m_planets, planets, "Planets", &SarvatobhadraCell::cellChanged);
    }
    /// None before the first fill: the cell shows no fill.
    [[nodiscard]] const std::optional<QColor>& background() const { return m_background; }
    void setBackground(std::optional<QColor> color) {
        setField(m_background, color, "Background", &SarvatobhadraCell::cellChanged);
    }
    [[nodiscard]] const std::optional<QColor>& foreground() const { return m_foreground; }
    void setForeground(std::optional<QColor> color) {
        setField(m_foreground, color, "Foreground", &SarvatobhadraCell::cellChanged);
    }
    [[nodiscard]] double fontSize() const { return m_fontSize; }
    void setFontSize(double size) {
        // Two not-a-numbers are the same size.
        if (std::isnan(size) && std::isnan(m_fontSize))
            return;
        setField(m_fontSize, size, "FontSize", &SarvatobhadraCell::cellChanged);
    }

signals:
    void cellChanged();

private:
    int m_row;
    int m_column;
    QString m_caption;
    QString m_planets;
    std::optional<QColor> m_background;
    std::optional<QColor> m_foreground;
    double m_fontSize = 14;
};

} // namespace nv::ui
