/*
 * Holds an optional exact decimal and keeps a text box showing it in the current culture's format.
 * Buttons, arrow keys, typed text and variants from bindings all end in setValue, which stores the
 * value and announces it only if it differs. While the box has the focus setValue leaves its text
 * alone, so stepping and committing redraw it themselves afterwards. An event filter on the box
 * supplies the keys, the loss of focus and font changes, and the box's minimum width follows the
 * bounds, the format and the font.
 */
#include "Views/Controls/NumericStepper.h"

#include "Core/Text/DecimalRounding.h"
#include "Services/Localization/LocalizationService.h"
#include "Views/Binding/StyleClasses.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

#include <cmath>
#include <stdexcept>

namespace nv::ui {

NumericStepper::NumericStepper(QWidget* parent)
    : QWidget(parent) {
    m_root = new QFrame(this);
    m_root->setObjectName(QStringLiteral("RootBorder"));
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_root);

    auto makeButton = [this](const char* name, const QString& text) {
        auto* button = new QToolButton(m_root);
        button->setObjectName(QLatin1String(name));
        button->setText(text);
        // A held button emits clicked again and again, so the value keeps stepping: first after
        // repeatDelayMs, then at every repeatIntervalMs.
        button->setAutoRepeat(true);
        button->setAutoRepeatDelay(repeatDelayMs);
        button->setAutoRepeatInterval(repeatIntervalMs);
        // Tab moves between text boxes only.
        button->setFocusPolicy(Qt::NoFocus);
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        StyleClasses::add(button, QStringLiteral("stepperBtn"));
        return button;
    };
    m_decrease = makeButton("BtnDecrease", QString(QChar(0x2212)));
    m_text = new QLineEdit(m_root);
    m_text->setObjectName(QStringLiteral("TxtValue"));
    m_text->setAlignment(Qt::AlignCenter);
    m_text->setFrame(false);
    m_increase = makeButton("BtnIncrease", QStringLiteral("+"));

    auto* row = new QHBoxLayout(m_root);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_decrease);
    row->addWidget(m_text, 1);
    row->addWidget(m_increase);

    connect(m_decrease, &QToolButton::clicked, this, &NumericStepper::stepDown);
    connect(m_increase, &QToolButton::clicked, this, &NumericStepper::stepUp);
    m_text->installEventFilter(this);

    updateDisplay();
    updateValueColumnWidth();
}

// Read anew on each call, so that formatting and parsing always use the same, current culture.
QLocale NumericStepper::locale() const {
    return QLocale(LocalizationService::currentCulture());
}

void NumericStepper::setValue(const std::optional<Decimal>& value) {
    if (value == m_value)
        return;
    // Stored before the signal goes out, so a handler that reads value() gets the new one.
    m_value = value;
    // A value arriving while the user types must not overwrite the typed text.
    if (!m_text->hasFocus())
        updateDisplay();
    emit valueChanged();
}

// A new bound does not touch the value: one that now lies outside stays until the next step or
// commit clamps it.
void NumericStepper::setMinimum(const Decimal& minimum) {
    if (minimum == m_minimum)
        return;
    m_minimum = minimum;
    boundsChanged();
}

void NumericStepper::setMaximum(const Decimal& maximum) {
    if (maximum == m_maximum)
        return;
    m_maximum = maximum;
    boundsChanged();
}

void NumericStepper::setIncrement(const Decimal& increment) {
    m_increment = increment;
}

void NumericStepper::setFormatString(const std::optional<QString>& format) {
    if (format == m_formatString)
        return;
    m_formatString = format;
    boundsChanged();
}

// Also used for a new format, which changes both the shown text and the length of the written
// bounds.
void NumericStepper::boundsChanged() {
    updateDisplay();
    updateValueColumnWidth();
}

std::optional<int> NumericStepper::shownWhole() const {
    if (!m_value)
        return std::nullopt;
    return DecimalRounding::toInt(*m_value, DecimalRounding::Midpoint::AwayFromZero, -1'000'000, 1'000'000);
}

QVariant NumericStepper::valueVariant() const {
    return m_value ? QVariant::fromValue(*m_value) : QVariant();
}

// An invalid or null variant empties the field. A Decimal is taken as it is, without a detour
// through text; anything else is parsed from its string form, and a string that does not parse
// leaves the value unchanged.
void NumericStepper::setValueVariant(const QVariant& value) {
    if (!value.isValid() || value.isNull()) {
        setValue(std::nullopt);
    } else if (value.canConvert<Decimal>() && value.metaType() == QMetaType::fromType<Decimal>()) {
        setValue(value.value<Decimal>());
    } else if (auto parsed = Decimal::parse(value.toString())) {
        setValue(parsed);
    }
}

void NumericStepper::stepUp() {
    try {
        // An empty field counts from the minimum: with minimum 1 and increment 1 the first step up
        // gives 2, while the first step down gives 1. Near a bound the step is cut short: 9.5 plus
        // 1 with maximum 10 becomes 10.
        const Decimal sum = m_value.value_or(m_minimum) + m_increment;
        setValue(sum > m_maximum ? m_maximum : sum);
    } catch (const std::overflow_error&) {
        // Beyond the decimal range: the value stays where it is.
    }
    // Needed because the Up key arrives while the box has the focus, when setValue does not
    // redraw.
    updateDisplay();
}

void NumericStepper::stepDown() {
    try {
        const Decimal difference = m_value.value_or(m_minimum) - m_increment;
        setValue(difference < m_minimum ? m_minimum : difference);
    } catch (const std::overflow_error&) {
    }
    updateDisplay();
}

// Text that does not parse leaves the value alone, and the redraw puts the old value back in the
// box. With bounds 0 and 100, a typed 250 is stored and shown as 100.
void NumericStepper::commitText() {
    if (auto parsed = Decimal::parse(m_text->text(), locale())) {
        Decimal v = *parsed;
        if (v < m_minimum)
            v = m_minimum;
        else if (v > m_maximum)
            v = m_maximum;
        setValue(v);
    }
    updateDisplay();
}

void NumericStepper::updateDisplay() {
    const QString text = m_value ? m_value->format(m_formatString, locale()) : QString();
    // Setting even the same text would move the cursor to the end and drop the selection and the
    // undo history.
    if (m_text->text() != text)
        m_text->setText(text);
}

void NumericStepper::updateValueColumnWidth() {
    // Four characters serve while either bound is still at the decimal's own limit, whose full
    // length would make the box far too wide.
    qsizetype count = 4;
    if (m_maximum != Decimal::max() && m_minimum != Decimal::min()) {
        const auto format = m_formatString.value_or(QStringLiteral("F0"));
        count =
            std::max(m_maximum.format(format, locale()).size(), m_minimum.format(format, locale()).size());
    }
    // Bounds of -1000 and 100 in "F0" give 5 characters, so 5 * 9.5 + 12 = 59.5. If a zero is 8
    // pixels wide and the margins are 0, the measured width is 40 + 12 = 52, and the box gets 59.5
    // rounded up to 60; at 11 pixels a zero, the measured 67 wins.
    m_valueColumnMinWidth = static_cast<double>(count) * 9.5 + 12;
    // The widest value at the box's own text size wins over the rule of thumb, which assumes the
    // standard size.
    const double digits = m_text->fontMetrics().horizontalAdvance(QString(count, u'0'));
    const QMargins margins = m_text->textMargins();
    const double whole = digits + margins.left() + margins.right() + 12;
    m_text->setMinimumWidth(static_cast<int>(std::ceil(std::max(m_valueColumnMinWidth, whole))));
}

bool NumericStepper::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_text) {
        if (event->type() == QEvent::FocusOut) {
            commitText();
        } else if (event->type() == QEvent::FontChange) {
            updateValueColumnWidth();
        } else if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            switch (key->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                commitText();
                return false; // the key press goes on to the window (its default button)
            case Qt::Key_Up:
                stepUp();
                // Consumed here, so the line edit does not handle the arrow key as well.
                return true;
            case Qt::Key_Down:
                stepDown();
                return true;
            default:
                break;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The culture may have changed while the field was hidden, so text and width are worked out again
// on every show.
void NumericStepper::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    updateDisplay();
    updateValueColumnWidth();
}

} // namespace nv::ui
