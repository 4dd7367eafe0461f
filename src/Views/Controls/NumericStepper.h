#pragma once

#include "Core/Text/Decimal.h"

#include <QWidget>

#include <optional>

class QFrame;
class QLineEdit;
class QToolButton;

namespace nv::ui {

/// The program's numeric field: a text box between a minus and a plus button holding an exact decimal
/// that may be empty. Typed text is taken on Enter or when the box loses focus; the buttons and the
/// Up and Down keys step by `increment` up to one bound.
class NumericStepper : public QWidget {
    Q_OBJECT
    /// The value as a variant for bindings: an nv::Decimal, or invalid when there is none.
    Q_PROPERTY(QVariant value READ valueVariant WRITE setValueVariant NOTIFY valueChanged)
public:
    static constexpr int repeatDelayMs = 300;
    static constexpr int repeatIntervalMs = 100;

    explicit NumericStepper(QWidget* parent = nullptr);

    [[nodiscard]] std::optional<Decimal> value() const { return m_value; }
    /// A value outside the bounds is kept as given; only typing and stepping clamp.
    void setValue(const std::optional<Decimal>& value);
    [[nodiscard]] Decimal minimum() const { return m_minimum; }
    void setMinimum(const Decimal& minimum);
    [[nodiscard]] Decimal maximum() const { return m_maximum; }
    void setMaximum(const Decimal& maximum);
    [[nodiscard]] Decimal increment() const { return m_increment; }
    void setIncrement(const Decimal& increment);
    /// "F0" (the default), "0.##", "0.####"...; none writes every digit the value holds.
    [[nodiscard]] std::optional<QString> formatString() const { return m_formatString; }
    void setFormatString(const std::optional<QString>& format);

    /// The whole number the field shows ("F0" rounds halves away from zero), within plus or minus a
    /// million so that a huge value stays out of every range instead of wrapping; none when empty.
    [[nodiscard]] std::optional<int> shownWhole() const;

    [[nodiscard]] QVariant valueVariant() const;
    void setValueVariant(const QVariant& value);

    void stepUp();
    void stepDown();

    /// The text column's minimum width: wide enough for the longer bound.
    [[nodiscard]] double valueColumnMinWidth() const { return m_valueColumnMinWidth; }
    [[nodiscard]] QLineEdit* textBox() const { return m_text; }
    [[nodiscard]] QToolButton* decreaseButton() const { return m_decrease; }
    [[nodiscard]] QToolButton* increaseButton() const { return m_increase; }

signals:
    /// Once for every change of the value, whatever made it.
    void valueChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void commitText();
    void updateDisplay();
    void updateValueColumnWidth();
    void boundsChanged();
    [[nodiscard]] QLocale locale() const;

    std::optional<Decimal> m_value;
    Decimal m_minimum = Decimal::min();
    Decimal m_maximum = Decimal::max();
    Decimal m_increment = 1;
    std::optional<QString> m_formatString = QStringLiteral("F0");
    double m_valueColumnMinWidth = 0;

    QFrame* m_root = nullptr;
    QToolButton* m_decrease = nullptr;
    QLineEdit* m_text = nullptr;
    QToolButton* m_increase = nullptr;
};

} // namespace nv::ui
