#include "Views/Controls/OptionalDateEdit.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

namespace nv::ui {

namespace {

// The field's lowest date stands for "no date": it shows as a blank, and no almanac range starts there.
const QDate noDate(1752, 9, 14);

} // namespace

OptionalDateEdit::OptionalDateEdit(QWidget* parent)
    : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    m_edit = new QDateEdit;
    m_edit->setObjectName(QStringLiteral("DateField"));
    m_edit->setCalendarPopup(true);
    m_edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_edit->setMinimumDate(noDate);
    m_edit->setSpecialValueText(QStringLiteral(" "));
    m_edit->setDate(noDate);
    m_edit->installEventFilter(this);
    m_text = m_edit->findChild<QLineEdit*>();
    m_text->installEventFilter(this);
    m_clear = new QToolButton;
    m_clear->setObjectName(QStringLiteral("ClearDate"));
    m_clear->setText(QStringLiteral("×"));
    m_clear->setAutoRaise(true);
    m_clear->setFixedWidth(34);
    m_clear->setStyleSheet(QStringLiteral("padding: 0px;"));
    // The field and its button fill the height the control is given.
    m_edit->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    m_clear->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    row->addWidget(m_edit, 1);
    row->addWidget(m_clear);
    setFocusProxy(m_edit);
    connect(m_clear, &QToolButton::clicked, this, [this] { setDate(std::nullopt); });
    connect(m_edit, &QDateEdit::dateChanged, this, [this] {
        m_clear->setEnabled(date().has_value());
        emit dateChanged();
    });
    m_clear->setEnabled(false);
}

std::optional<QDate> OptionalDateEdit::date() const {
    const QDate value = m_edit->date();
    return value == noDate ? std::nullopt : std::optional<QDate>(value);
}

void OptionalDateEdit::setDate(const std::optional<QDate>& date) {
    const QDate value = date && date->isValid() && *date > noDate ? *date : noDate;
    m_edit->setDate(value);
}

bool OptionalDateEdit::eventFilter(QObject* watched, QEvent* event) {
    // An empty field's calendar would open in 1752; the user starts from today instead.
    if (watched == m_edit && event->type() == QEvent::MouseButtonPress && !date())
        setDate(QDate::currentDate());
    // A click leaves a bare cursor in a section already full of digits, where the field takes no more:
    // the section clicked is selected instead, so that typing replaces it.
    if (watched == m_text && event->type() == QEvent::MouseButtonRelease && !m_text->hasSelectedText() &&
        date())
        m_edit->setSelectedSection(m_edit->currentSection());
    return QWidget::eventFilter(watched, event);
}

} // namespace nv::ui
