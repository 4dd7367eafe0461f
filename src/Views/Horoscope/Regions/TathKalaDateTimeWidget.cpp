/*
 * Lays out the panel for choosing the moment of the chart and ties its controls to the view model.
 * The constructor builds it from top to bottom: title with menu, date, time, step buttons, bhava
 * check box and status. The six number fields come from wholeField, which binds in both directions
 * and converts between whole numbers and the stepper's Decimal. Buttons and menu entries run view
 * model commands, whose results return through the same bindings.
 */
#include "Views/Horoscope/Regions/TathKalaDateTimeWidget.h"

#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/Kit/Command.h"
#include "ViewModels/TathKala/TathKalaViewModel.h"
#include "Views/Binding/Bind.h"
#include "Views/Binding/StyleClasses.h"
#include "Views/Binding/ThemeBind.h"
#include "Views/Controls/NumericStepper.h"
#include "Views/Controls/WrappingLabel.h"
#include "Views/Horoscope/Dialogs/DialogLayout.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace nv::ui {

namespace {

// The key is resolved through the binding and not written as fixed text. Every caption of the six
// fields is made here, so they share one size and weight.
QLabel* fieldLabel(QWidget* parent, const char* key) {
    auto* label = new QLabel(parent);
    Bind::text(label, QLatin1String(key));
    ThemeBind::text(label, QStringLiteral("NvFontSizeDense"), {}, 700);
    return label;
}

// Date and time both take their grid from here, so a change applies to the two alike.
QGridLayout* fieldGrid() {
    return DialogLayout::grid(4, 4);
}

} // namespace

// The view model must not be null, because its commands are read while the panel is built.
// m_viewModel is set in the initializer list since wholeField binds through it further down.
TathKalaDateTimeWidget::TathKalaDateTimeWidget(TathKalaViewModel* viewModel, QWidget* parent)
    : QFrame(parent)
    , m_viewModel(viewModel) {
    setObjectName(QStringLiteral("TathKalaDateTimeWidget"));
    StyleClasses::add(this, QStringLiteral("mainPanel"));
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(12, 12, 12, 12);
    stack->setSpacing(8);

    // The title and the menu.
    auto* header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    auto* title = new QLabel(this);
    title->setObjectName(QStringLiteral("Title"));
    Bind::text(title, QStringLiteral("NvString.TathKala.Title"));
    ThemeBind::text(title, QStringLiteral("NvFontSizeControl"), {}, 600);
    header->addWidget(title, 1, Qt::AlignVCenter);
    m_menuButton = new QToolButton(this);
    m_menuButton->setObjectName(QStringLiteral("MenuButton"));
    m_menuButton->setText(QStringLiteral("\u22EE"));
    m_menuButton->setFixedWidth(30);
    // The button has no action of its own: a press opens the menu at once.
    m_menuButton->setPopupMode(QToolButton::InstantPopup);
    // The indicator is taken away because the text already marks the button as a menu, and at 30
    // pixels wide there is little room for both.
    m_menuButton->setStyleSheet(QStringLiteral("QToolButton { padding: 0px; }"
                                               "QToolButton::menu-indicator { image: none; width: 0px; }"));
    m_menu = new QMenu(m_menuButton);
    m_menu->setObjectName(QStringLiteral("TathKalaMenu"));
    // The commands are fetched once, so the entries stay tied to the command objects the view
    // model returns now.
    const struct {
        const char* key;
        Command* command;
    } items[] = {
        {"NvString.Field.CurrentDate", viewModel->currentDateCommand()},
        {"NvString.TathKala.AnnualChart", viewModel->annualChartCommand()},
        {"NvString.TathKala.WithVargaChart", viewModel->withVargaChartCommand()},
    };
    for (const auto& item : items) {
        QAction* action = m_menu->addAction(QString());
        // The key stays readable on the action, whose visible text comes from the binding.
        action->setProperty("nvKey", QString::fromLatin1(item.key));
        Bind::text(action, QString::fromLatin1(item.key));
        Bind::command(action, item.command);
    }
    m_menuButton->setMenu(m_menu);
    header->addWidget(m_menuButton, 0, Qt::AlignVCenter);
    stack->addLayout(header);

    // The date: day and month as wide as they need, the year takes the rest.
    QGridLayout* date = fieldGrid();
    date->setColumnStretch(2, 1);
    date->addWidget(fieldLabel(this, "NvString.Field.Day"), 0, 0);
    date->addWidget(fieldLabel(this, "NvString.Field.Month"), 0, 1);
    date->addWidget(fieldLabel(this, "NvString.Field.Year"), 0, 2);
    // The ranges check each field by itself: day 31 with month 2 passes here, and judging the
    // whole date is left to the view model.
    m_day = wholeField("NumDay", "day", 1, 31);
    m_month = wholeField("NumMonth", "month", 1, 12);
    m_year = wholeField("NumYear", "year", -3000, 3000);
    // Day and month need two digits; the year takes the rest, so its "-3000" always fits.
    for (NumericStepper* narrow : {m_day, m_month})
        narrow->setSizePolicy(QSizePolicy::Maximum, narrow->sizePolicy().verticalPolicy());
    date->addWidget(m_day, 1, 0);
    date->addWidget(m_month, 1, 1);
    date->addWidget(m_year, 1, 2);
    stack->addLayout(date);

    QGridLayout* time = fieldGrid();
    // Three equal stretches split the row evenly, unlike the date row, where only the year grows.
    for (int column = 0; column < 3; ++column)
        time->setColumnStretch(column, 1);
    time->addWidget(fieldLabel(this, "NvString.Field.Hour"), 0, 0);
    time->addWidget(fieldLabel(this, "NvString.Field.Minute"), 0, 1);
    time->addWidget(fieldLabel(this, "NvString.Field.Second"), 0, 2);
    // These members are named as indexes, but the number is the value itself: hour 0 to 23, minute
    // and second 0 to 59.
    m_hour = wholeField("NumHour", "selectedHourIndex", 0, 23);
    m_minute = wholeField("NumMinute", "selectedMinuteIndex", 0, 59);
    m_second = wholeField("NumSecond", "selectedSecondIndex", 0, 59);
    time->addWidget(m_hour, 1, 0);
    time->addWidget(m_minute, 1, 1);
    time->addWidget(m_second, 1, 2);
    stack->addLayout(time);

    auto* steps = new QGridLayout;
    steps->setContentsMargins(0, 0, 0, 0);
    steps->setHorizontalSpacing(4);
    // The order here is the order on screen, from the previous day in column 0 to the next hour in
    // column 3.
    const struct {
        const char* objectName;
        const char* key;
        Command* command;
    } stepButtons[] = {
        {"StepPrevDay", "NvString.TathKala.Step.PrevDay", viewModel->stepPrevDayCommand()},
        {"StepNextDay", "NvString.TathKala.Step.NextDay", viewModel->stepNextDayCommand()},
        {"StepPrevHour", "NvString.TathKala.Step.PrevHour", viewModel->stepPrevHourCommand()},
        {"StepNextHour", "NvString.TathKala.Step.NextHour", viewModel->stepNextHourCommand()},
    };
    int column = 0;
    for (const auto& step : stepButtons) {
        auto* button = new QPushButton(this);
        button->setObjectName(QLatin1String(step.objectName));
        // In a dialog an auto-default button can be pressed by the Enter key, which would shift
        // the moment while a number is being typed.
        button->setAutoDefault(false);
        // Never narrower than its text: the dashboard gives the widget that room, or scrolls.
        button->setSizePolicy(QSizePolicy::Preferred, button->sizePolicy().verticalPolicy());
        Bind::text(button, QLatin1String(step.key));
        Bind::command(button, step.command);
        // The font size is written into the style sheet as a number, so it has to be written again
        // whenever the theme is applied.
        ThemeBind::onEveryTheme(button, [button] {
            button->setStyleSheet(QStringLiteral("font-size: %1px; padding: 3px 2px;")
                                      .arg(UiThemeManager::fontSize(QStringLiteral("NvFontSizeDense"))));
        });
        // The stretch must be set before the next line, which moves the column on.
        steps->setColumnStretch(column, 1);
        steps->addWidget(button, 0, column++);
    }
    stack->addLayout(steps);

    auto* bhava = new QCheckBox(this);
    bhava->setObjectName(QStringLiteral("BhavaCheck"));
    Bind::text(bhava, QStringLiteral("NvString.Main.Reference.Bhava"));
    ThemeBind::text(bhava, QStringLiteral("NvFontSizeDense"), {});
    // Ticking the box writes showBhavaChart, and a change made in the view model sets the box.
    Bind::twoWay(viewModel, "showBhavaChart", bhava, "checked");
    stack->addWidget(bhava);

    m_status = new WrappingLabel(QString(), this);
    m_status->setObjectName(QStringLiteral("StatusText"));
    // Any markup in the status is shown as typed characters and not interpreted.
    m_status->setTextFormat(Qt::PlainText);
    ThemeBind::text(m_status, QStringLiteral("NvFontSizeDense"), QStringLiteral("NvTextMutedBrush"));
    Bind::oneWay(viewModel, "status", m_status, "text");
    stack->addWidget(m_status);
    // Spare height gathers below the status, so the rows above keep together at the top.
    stack->addStretch(1);
}

// Makes a stepper limited to minimum and maximum and binds its value to the named member of the
// view model. The name must match a member exactly, as it is looked up from text and the compiler
// cannot check it.
NumericStepper* TathKalaDateTimeWidget::wholeField(const char* objectName, const char* member, int minimum,
                                                   int maximum) {
    NumericStepper* field = DialogLayout::stepper(this, objectName, minimum, maximum);
    // The view model holds whole numbers; it gets the one the field shows.
    Bind::twoWay(
        m_viewModel, member, field, "value",
        [](const QVariant& whole) { return QVariant::fromValue(Decimal(whole.toLongLong())); },
        [field](const QVariant&) {
            const auto shown = field->shownWhole();
            return shown ? QVariant(*shown) : QVariant();
        });
    return field;
}

} // namespace nv::ui
