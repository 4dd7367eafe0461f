/*
 * Asks for one whole number in a fixed-size modal dialog and keeps the answer for the caller. The
 * constructor checks the bounds, then builds the prompt, a stepper limited to them and the two
 * buttons. OK leads to accept(), which turns the stepper's decimal into the stored integer before
 * closing; Cancel goes to reject() and leaves the stored result untouched.
 */
#include "Views/Horoscope/Dialogs/NumberPromptWindow.h"

#include "Core/Text/DecimalRounding.h"
#include "Services/Localization/LocalizationService.h"
#include "Views/Controls/NumericStepper.h"
#include "Views/Horoscope/Dialogs/DialogLayout.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

namespace nv::ui {

namespace {

// Called from the initialiser list, so reversed bounds throw before a widget is built and before
// std::clamp, which is undefined when its low bound exceeds its high one.
int checkedMinimum(int minimum, int maximum) {
    if (minimum > maximum)
        throw std::invalid_argument("The minimum of a number prompt must not exceed its maximum.");
    return minimum;
}

} // namespace

NumberPromptWindow::NumberPromptWindow(const QString& titleKey, const QString& promptKey, int minimum,
                                       int maximum, int initial, QWidget* parent)
    : QDialog(parent)
    , m_minimum(checkedMinimum(minimum, maximum))
    , m_maximum(maximum) {
    setObjectName(QStringLiteral("NumberPromptWindow"));
    setWindowTitle(LocalizationService::getString(titleKey));

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(12, 12, 12, 12);
    outer->setSpacing(8);
    // Width 360, height from the content; the user cannot resize it.
    outer->setSizeConstraint(QLayout::SetFixedSize);
    auto* content = new QWidget(this);
    // The 24 are the left and right margins of 12, so the content is 336 wide and the dialog 360.
    content->setFixedWidth(360 - 24);
    auto* stack = new QVBoxLayout(content);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(8);
    m_promptText = new QLabel(content);
    m_promptText->setObjectName(QStringLiteral("PromptText"));
    m_promptText->setWordWrap(true);
    m_promptText->setText(promptKey.isEmpty() ? QString() : LocalizationService::getString(promptKey));
    stack->addWidget(m_promptText);
    m_valueInput = new NumericStepper(content);
    m_valueInput->setObjectName(QStringLiteral("ValueInput"));
    m_valueInput->setMinimumWidth(140);
    m_valueInput->setMinimum(minimum);
    m_valueInput->setMaximum(maximum);
    m_valueInput->setIncrement(1);
    // An initial value outside the bounds opens at the nearer one: with bounds 1 and 10, 0 shows
    // as 1.
    m_valueInput->setValue(Decimal(std::clamp(initial, minimum, maximum)));
    stack->addWidget(m_valueInput, 0, Qt::AlignLeft);
    outer->addWidget(content);

    QPushButton* ok = DialogLayout::button(this, "OkButton", QStringLiteral("NvString.Action.Ok"));
    ok->setDefault(true);
    QPushButton* cancel =
        DialogLayout::button(this, "CancelButton", QStringLiteral("NvString.Action.Cancel"));
    outer->addLayout(DialogLayout::buttonRow(16, {ok, cancel}));
    // accept is virtual, so this connection reaches the override below and the number is stored.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void NumberPromptWindow::accept() {
    // The result is set before the base call, which closes the dialog and signals acceptance, so
    // listeners already find it. 2.5 gives 2 and 3.5 gives 4; an empty field clears the result yet
    // still accepts.
    const auto typed = m_valueInput->value();
    m_value = typed ? std::optional<int>(DecimalRounding::toInt(*typed, DecimalRounding::Midpoint::ToEven,
                                                                m_minimum, m_maximum))
                    : std::nullopt;
    QDialog::accept();
}

} // namespace nv::ui
