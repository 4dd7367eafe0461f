/*
 * Shows the magic wheel beside a column of controls for its time range, bodies, aspects, time and
 * longitude. The constructor builds the widgets with no data behind them; the view model is made
 * at the first showing that finds the view and its window visible, and bindViewModel() then
 * connects the two. Input from the wheel and the sliders goes to the view model, whose change
 * signals bring the result back to both, so they stay in step. Editing the start or end moment
 * runs as a coroutine around a dialog and finishes with a new calculation.
 */
#include "Views/Horoscope/MagicWheelView.h"

#include "Controls/Horoscope/MagicWheelControl.h"
#include "Models/Messages/HoroscopeRuntimeSummaryMessage.h"
#include "Services/Messaging/Messenger.h"
#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/DateTime/DateTimeEditorViewModel.h"
#include "ViewModels/Graphs/MagicWheelBodyOption.h"
#include "ViewModels/Graphs/MagicWheelViewModel.h"
#include "ViewModels/Kit/Command.h"
#include "Views/Binding/Bind.h"
#include "Views/Binding/StyleClasses.h"
#include "Views/Binding/ThemeBind.h"
#include "Views/Controls/FlowLayout.h"
#include "Views/Controls/NumericStepper.h"
#include "Views/Horoscope/Dialogs/DateTimeEditorWindow.h"
#include "Views/Horoscope/GraphPanelParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoro/QCoroSignal>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QVBoxLayout>

#include <cmath>

namespace nv::ui {

namespace {

// The sliders count integers: the time in ten-thousandths of the window, the longitude in hundredths.
constexpr double timeSliderScale = 10000;
constexpr double longitudeSliderScale = 100;

// For fixed captions: the text is bound to a string key rather than set once.
QLabel* label(const QString& key) {
    auto* text = new QLabel;
    Bind::text(text, key);
    return text;
}

// For text that comes from data. Plain text format keeps Qt from reading any of it as markup.
QLabel* plainText(const QString& name) {
    auto* text = new QLabel;
    text->setObjectName(name);
    text->setTextFormat(Qt::PlainText);
    return text;
}

QPushButton* editButton(const QString& name) {
    auto* button = new QPushButton(QStringLiteral("✎"));
    button->setObjectName(name);
    Bind::toolTip(button, QStringLiteral("NvString.Kp.EditTime"));
    return button;
}

QSlider* slider(const QString& name, int maximum) {
    auto* s = new QSlider(Qt::Horizontal);
    s->setObjectName(name);
    s->setRange(0, maximum);
    return s;
}

} // namespace

MagicWheelView::MagicWheelView(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("MagicWheelView"));
    auto* columns = new QHBoxLayout(this);
    columns->setContentsMargins(12, 12, 12, 12);
    columns->setSpacing(12);

    auto* stage = new QWidget;
    auto* layers = new QGridLayout(stage);
    layers->setContentsMargins(0, 0, 0, 0);
    m_wheel = new MagicWheelControl;
    m_wheel->setObjectName(QStringLiteral("MagicWheel"));
    m_wheel->setCursor(Qt::PointingHandCursor);
    m_hover = new QLabel;
    m_hover->setObjectName(QStringLiteral("HoverText"));
    m_hover->setTextFormat(Qt::PlainText);
    m_hover->setAttribute(Qt::WA_TransparentForMouseEvents);
    ThemeBind::text(m_hover, {}, QStringLiteral("NvTextMutedBrush"));
    layers->addWidget(m_wheel, 0, 0);
    // Across the top, so the text reads at the top left and the wheel still takes every press under it.
    layers->addWidget(m_hover, 0, 0, Qt::AlignTop);
    // The wheel is handed its brushes instead of looking them up, so they are fetched again
    // whenever the theme changes.
    ThemeBind::onEveryTheme(m_wheel, [this] {
        m_wheel->setForeground(UiThemeManager::brush(QStringLiteral("NvTextSecondaryBrush")));
        m_wheel->setAccentBrush(UiThemeManager::brush(QStringLiteral("NvAccentBrush")));
        m_wheel->setDiscBrush(UiThemeManager::brush(QStringLiteral("NvSubtleBorderBrush")));
    });
    columns->addWidget(GraphPanelParts::drawingPanel(stage), 1);

    // sideColumn() fills this pointer in, so nothing may be added to the column before that call.
    QVBoxLayout* side = nullptr;
    QScrollArea* sideScroll = GraphPanelParts::sideColumn(side);
    sideScroll->setObjectName(QStringLiteral("MagicWheelSidePanel"));

    auto* range = new QGridLayout;
    range->setHorizontalSpacing(8);
    range->setVerticalSpacing(6);
    m_startText = plainText(QStringLiteral("StartText"));
    m_endText = plainText(QStringLiteral("EndText"));
    m_startText->setWordWrap(true);
    m_endText->setWordWrap(true);
    m_editStart = editButton(QStringLiteral("EditStartButton"));
    m_editEnd = editButton(QStringLiteral("EditEndButton"));
    range->addWidget(label(QStringLiteral("NvString.MagicWheel.Start")), 0, 0, Qt::AlignVCenter);
    range->addWidget(m_startText, 0, 1, Qt::AlignVCenter);
    range->addWidget(m_editStart, 0, 2);
    range->addWidget(label(QStringLiteral("NvString.MagicWheel.End")), 1, 0, Qt::AlignVCenter);
    range->addWidget(m_endText, 1, 1, Qt::AlignVCenter);
    range->addWidget(m_editEnd, 1, 2);
    m_zone = new NumericStepper;
    m_zone->setObjectName(QStringLiteral("ZoneStepper"));
    // Zones run from -14 to 14 hours in quarter-hour steps, so offsets such as 5.5 and 5.75 can be
    // reached. The format shows up to two decimals, which is as many as a quarter needs.
    m_zone->setMinimum(-14);
    m_zone->setMaximum(14);
    m_zone->setIncrement(*Decimal::parse(QStringLiteral("0.25")));
    m_zone->setFormatString(QStringLiteral("0.##"));
    range->addWidget(label(QStringLiteral("NvString.MagicWheel.TimeZone")), 2, 0, Qt::AlignVCenter);
    range->addWidget(m_zone, 2, 1, 1, 2, Qt::AlignLeft);
    range->setColumnStretch(1, 1);
    side->addLayout(range);

    auto* stepRow = new QHBoxLayout;
    stepRow->setSpacing(8);
    m_step = new NumericStepper;
    m_step->setObjectName(QStringLiteral("StepStepper"));
    m_step->setMinimum(1);
    m_step->setMaximum(100);
    m_step->setFormatString(QStringLiteral("F0"));
    m_unit = new QComboBox;
    m_unit->setObjectName(QStringLiteral("StepUnitBox"));
    m_unit->setMinimumWidth(100);
    stepRow->addWidget(label(QStringLiteral("NvString.MagicWheel.Step")), 0, Qt::AlignVCenter);
    stepRow->addWidget(m_step);
    stepRow->addWidget(m_unit);
    stepRow->addStretch(1);
    side->addLayout(stepRow);

    side->addWidget(GraphPanelParts::header(QStringLiteral("NvString.MagicWheel.Bodies")));
    auto* bodies = new QWidget;
    m_bodyFlow = new FlowLayout(0, 4, bodies);
    m_bodyFlow->setContentsMargins(0, 0, 0, 0);
    side->addWidget(bodies);

    m_calculate = new QPushButton;
    m_calculate->setObjectName(QStringLiteral("WheelCalculateButton"));
    Bind::text(m_calculate, QStringLiteral("NvString.MagicWheel.Calculate"));
    side->addWidget(m_calculate);

    auto* aspects = new QHBoxLayout;
    aspects->setSpacing(10);
    // The order matters: bindViewModel() takes the boxes by position, 0 for trines, 1 for squares
    // and 2 for sextiles.
    for (const char* key :
         {"NvString.MagicWheel.Trine", "NvString.MagicWheel.Square", "NvString.MagicWheel.Sextile"}) {
        auto* box = new QCheckBox;
        Bind::text(box, QString::fromLatin1(key));
        aspects->addWidget(box);
        m_aspectBoxes << box;
    }
    aspects->addStretch(1);
    side->addLayout(aspects);

    side->addWidget(GraphPanelParts::header(QStringLiteral("NvString.MagicWheel.Time")));
    m_currentTime = plainText(QStringLiteral("CurrentTimeText"));
    side->addWidget(m_currentTime);
    m_timeSlider = slider(QStringLiteral("TimeSlider"), int(timeSliderScale));
    side->addWidget(m_timeSlider);

    auto* shifts = new QGridLayout;
    shifts->setSpacing(2);
    // The first four items step back and the last four forward, in mirrored order, so the largest
    // steps lie at the outer ends of the two rows.
    const struct {
        const char* text;
        const char* parameter;
        const char* tip;
    } shiftItems[] = {
        {"◀ d", "-d", "NvString.Kp.Step.Day"},    {"◀ h", "-h", "NvString.Kp.Step.Hour"},
        {"◀ m", "-m", "NvString.Kp.Step.Minute"}, {"◀ s", "-s", "NvString.Kp.Step.Second"},
        {"s ▶", "+s", "NvString.Kp.Step.Second"}, {"m ▶", "+m", "NvString.Kp.Step.Minute"},
        {"h ▶", "+h", "NvString.Kp.Step.Hour"},   {"d ▶", "+d", "NvString.Kp.Step.Day"},
    };
    for (int i = 0; i < 8; ++i) {
        auto* button = new QPushButton(QString::fromUtf8(shiftItems[i].text));
        // Kept on the button until bindViewModel() reads it as the parameter of the shift command;
        // there is no view model to bind to yet.
        button->setProperty("shiftParameter", QString::fromLatin1(shiftItems[i].parameter));
        // No minimum width and an expanding policy let the four buttons of a row share a narrow
        // column.
        button->setMinimumWidth(0);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        Bind::toolTip(button, QString::fromLatin1(shiftItems[i].tip));
        // Four to a row: item 3 goes to row 0, column 3, and item 4 starts row 1 at column 0.
        shifts->addWidget(button, i / 4, i % 4);
        m_shiftButtons << button;
    }
    side->addLayout(shifts);

    side->addWidget(GraphPanelParts::header(QStringLiteral("NvString.MagicWheel.Longitude")));
    m_pointerText = plainText(QStringLiteral("PointerText"));
    side->addWidget(m_pointerText);
    // The range is 0 to 36000, so a longitude of 123.45 degrees stands at 12345.
    m_longitudeSlider = slider(QStringLiteral("LongitudeSlider"), int(360 * longitudeSliderScale));
    side->addWidget(m_longitudeSlider);

    side->addWidget(GraphPanelParts::header(QStringLiteral("NvString.MagicWheel.Positions")));
    m_positions = new QWidget;
    m_positions->setObjectName(QStringLiteral("PositionRows"));
    m_positionGrid = new QGridLayout(m_positions);
    m_positionGrid->setContentsMargins(0, 0, 0, 0);
    m_positionGrid->setHorizontalSpacing(0);
    m_positionGrid->setVerticalSpacing(2);
    m_positionGrid->setColumnMinimumWidth(0, 16);
    m_positionGrid->setColumnMinimumWidth(1, 90);
    m_positionGrid->setColumnStretch(2, 1);
    side->addWidget(m_positions);
    side->addStretch(1);
    columns->addWidget(sideScroll);

    // The buttons can be connected before the view model exists because editMoment() returns while
    // there is none.
    connect(m_editStart, &QPushButton::clicked, this, [this] { editMoment(false); });
    connect(m_editEnd, &QPushButton::clicked, this, [this] { editMoment(true); });
}

void MagicWheelView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    ensureViewModel();
}

// Creates the view model at most once. A call made while the view or its window is still hidden
// does nothing and leaves the work to a later show event. As a child of the view, the model is
// destroyed with it.
void MagicWheelView::ensureViewModel() {
    if (m_viewModel || !isVisible() || !window()->isVisible())
        return;
    m_viewModel = new MagicWheelViewModel({}, {}, this);
    bindViewModel();
}

// Must run only once per view: it appends to the body boxes and the unit list and would connect
// every signal a second time. ensureViewModel() sees to that by returning early once m_viewModel
// is set.
void MagicWheelView::bindViewModel() {
    MagicWheelViewModel* vm = m_viewModel;
    // A new time zone is announced through the messenger, so this view need not know who listens.
    connect(vm, &MagicWheelViewModel::timeZoneHoursChanged, this,
            [] { Messenger::instance().send(HoroscopeRuntimeSummaryMessage{QString()}); });

    // Tracks are passed on whenever they change, while the track brushes are set just once, here.
    connect(vm, &MagicWheelViewModel::tracksChanged, m_wheel,
            [this, vm] { m_wheel->setTracks(vm->tracks()); });
    m_wheel->setTrackBrushes(vm->trackBrushes());
    // The wheel and the check box follow the same property: ticking a box sets it on the view
    // model, and this watch carries it to the wheel.
    Bind::watch(vm, "showTrines", m_wheel, [this, vm] { m_wheel->setShowTrines(vm->showTrines()); });
    Bind::watch(vm, "showSquares", m_wheel, [this, vm] { m_wheel->setShowSquares(vm->showSquares()); });
    Bind::watch(vm, "showSextiles", m_wheel, [this, vm] { m_wheel->setShowSextiles(vm->showSextiles()); });
    Bind::twoWay(vm, "showTrines", m_aspectBoxes.at(0), "checked");
    Bind::twoWay(vm, "showSquares", m_aspectBoxes.at(1), "checked");
    Bind::twoWay(vm, "showSextiles", m_aspectBoxes.at(2), "checked");
    connect(m_wheel, &MagicWheelControl::timeProgressChanged, vm, &MagicWheelViewModel::setTimeProgress);
    connect(m_wheel, &MagicWheelControl::pointerDegreeChanged, vm, &MagicWheelViewModel::setPointerDegree);
    connect(m_wheel, &MagicWheelControl::hoverDegreeChanged, vm, &MagicWheelViewModel::setHoverDegree);
    connect(m_wheel, &MagicWheelControl::hoverProgressChanged, vm, &MagicWheelViewModel::setHoverProgress);
    // Hovering makes a round trip: the wheel reports the position, the view model stores it and
    // works out the hover text, and the wheel gets the value back to draw.
    connect(vm, &MagicWheelViewModel::hoverDegreeChanged, m_wheel,
            [this, vm] { m_wheel->setHoverDegree(vm->hoverDegree()); });
    connect(vm, &MagicWheelViewModel::hoverProgressChanged, m_wheel,
            [this, vm] { m_wheel->setHoverProgress(vm->hoverProgress()); });
    Bind::oneWay(vm, "hoverText", m_hover, "text");

    Bind::oneWay(vm, "startText", m_startText, "text");
    Bind::oneWay(vm, "endText", m_endText, "text");
    Bind::twoWay(vm, "timeZoneHours", m_zone, "value");
    Bind::twoWay(vm, "stepValue", m_step, "value");
    // The units have to be in the box before the index is bound. An empty combo box cannot take an
    // index, and adding the first item selects it, which a binding already in place could write
    // back over the view model's choice.
    m_unit->addItems(vm->stepUnits());
    Bind::twoWay(vm, "stepUnitIndex", m_unit, "currentIndex");

    for (MagicWheelBodyOption* body : vm->bodies()) {
        QCheckBox* box = GraphPanelParts::bodyBox(body->name(), body->brush());
        // Set before the connection below, so taking over the initial state does not count as a
        // user's change.
        box->setChecked(body->isSelected());
        connect(box, &QCheckBox::toggled, body, &MagicWheelBodyOption::setIsSelected);
        // The two connections do not chase each other, because a check box emits toggled only when
        // its state really changes.
        connect(body, &MagicWheelBodyOption::isSelectedChanged, box,
                [box, body] { box->setChecked(body->isSelected()); });
        m_bodyFlow->addWidget(box);
        m_bodyBoxes << box;
    }
    Bind::command(m_calculate, vm->calculateCommand());
    for (QPushButton* button : std::as_const(m_shiftButtons))
        Bind::command(button, vm->shiftCommand(), button->property("shiftParameter"));

    Bind::oneWay(vm, "currentTimeText", m_currentTime, "text");
    Bind::oneWay(vm, "pointerText", m_pointerText, "text");
    // Moves both the wheel and the slider, whichever of them, or a shift button, caused the
    // change.
    Bind::watch(vm, "timeProgress", this, [this, vm] {
        m_wheel->setTimeProgress(vm->timeProgress());
        // setValue() emits valueChanged at once, and the slider holds only the rounded value.
        // Without the flag, a progress of 0.123456 would set the slider to 1235 and come back as
        // 0.1235, overwriting the exact value.
        m_writingTimeSlider = true;
        m_timeSlider->setValue(int(std::lround(vm->timeProgress() * timeSliderScale)));
        m_writingTimeSlider = false;
    });
    // Works like the time slider above, in hundredths of a degree: 123.456 puts the slider at
    // 12346, and the flag stops 123.46 from being written back.
    Bind::watch(vm, "pointerDegree", this, [this, vm] {
        m_wheel->setPointerDegree(vm->pointerDegree());
        m_writingLongitudeSlider = true;
        m_longitudeSlider->setValue(int(std::lround(vm->pointerDegree() * longitudeSliderScale)));
        m_writingLongitudeSlider = false;
    });
    // Gets past the flag only when the slider was moved by the user. The scale is a double, so the
    // division keeps the fraction: 2500 becomes 0.25.
    connect(m_timeSlider, &QSlider::valueChanged, vm, [this, vm](int value) {
        if (!m_writingTimeSlider)
            vm->setTimeProgress(value / timeSliderScale);
    });
    connect(m_longitudeSlider, &QSlider::valueChanged, vm, [this, vm](int value) {
        if (!m_writingLongitudeSlider)
            vm->setPointerDegree(value / longitudeSliderScale);
    });
    connect(vm, &MagicWheelViewModel::positionsChanged, this, &MagicWheelView::showPositions);
    // Fills the rows once by hand, since positions already present give no signal.
    showPositions();
}

// Adds grid rows until there are enough, fills as many as there are positions and hides the rest.
// The grid therefore never shrinks, and a shorter list followed by a longer one reuses the hidden
// rows.
void MagicWheelView::showPositions() {
    const QList<MagicWheelPositionRow> rows =
        m_viewModel ? m_viewModel->positions() : QList<MagicWheelPositionRow>{};
    // Rows are kept and refilled: the list changes on every step of the time slider.
    while (m_positionGrid->count() / 3 < rows.size()) {
        auto* swatch = new QFrame;
        swatch->setFixedSize(8, 8);
        auto* body = plainText(QString());
        auto* position = plainText(QString());
        StyleClasses::add(body, QStringLiteral("denseText"));
        StyleClasses::add(position, QStringLiteral("denseText"));
        // Each row holds exactly three widgets, so the item count divided by three is the next
        // free row: six items mean rows 0 and 1 are taken and this one is row 2. It must be read
        // before the first widget is added.
        const int row = m_positionGrid->count() / 3;
        m_positionGrid->addWidget(swatch, row, 0, Qt::AlignVCenter);
        m_positionGrid->addWidget(body, row, 1);
        m_positionGrid->addWidget(position, row, 2);
    }
    // Counted again, because the loop above may have added rows.
    const int built = m_positionGrid->count() / 3;
    for (int row = 0; row < built; ++row) {
        const bool shown = row < rows.size();
        // The casts rely on the loop above being the only place that fills this grid: a frame in
        // column 0 and labels in columns 1 and 2. A change to the order there has to be made here
        // as well.
        auto* swatch = static_cast<QFrame*>(m_positionGrid->itemAtPosition(row, 0)->widget());
        auto* body = static_cast<QLabel*>(m_positionGrid->itemAtPosition(row, 1)->widget());
        auto* position = static_cast<QLabel*>(m_positionGrid->itemAtPosition(row, 2)->widget());
        swatch->setVisible(shown);
        body->setVisible(shown);
        position->setVisible(shown);
        if (!shown)
            continue;
        const MagicWheelPositionRow& r = rows.at(row);
        // The name includes the alpha channel, so a translucent brush keeps its transparency in
        // the style sheet.
        const QString color = r.brush.color().name(QColor::HexArgb);
        // Setting a style sheet makes Qt restyle the widget, which is costly on each slider step.
        // The property remembers the last colour, so an unchanged swatch is left alone.
        if (swatch->property("swatchColor").toString() != color) {
            swatch->setProperty("swatchColor", color);
            swatch->setStyleSheet(
                QStringLiteral("QFrame { background: %1; border-radius: 2px; }").arg(color));
        }
        body->setText(r.body);
        position->setText(r.position);
    }
    // Counts the rows in use; the grid may hold more of them, hidden.
    m_positionRowCount = int(rows.size());
}

void MagicWheelView::editMoment(bool end) {
    if (!m_viewModel)
        return;
    // The view and the flag are parameters, not captures. The lambda object is gone once the
    // statement ends, and its captures with it, while parameters are copied into the coroutine and
    // last across the wait.
    [](QPointer<MagicWheelView> self, bool end) -> QCoro::Task<void> {
        // Fetched before the wait and used after it. The view model is a child of the view, so the
        // check of self below covers this pointer too.
        MagicWheelViewModel* vm = self->m_viewModel;
        const std::optional<DateTime> value =
            co_await self->editAsync(end ? vm->endDateTime() : vm->startDateTime());
        // The view may have been destroyed while the dialog was open. An empty value means that
        // nothing was confirmed, and then neither the moment nor the calculation is touched.
        if (!self || !value)
            co_return;
        // Confirming the same moment still calculates again, as the button asks.
        if (end)
            vm->setEndDateTime(*value);
        else
            vm->setStartDateTime(*value);
        vm->calculate();
    }(this, end);
}

// Opens the date and time editor and waits without blocking the event loop. Gives the edited
// moment if the dialog was accepted, and nothing if it was rejected, was destroyed early, or had
// no visible window to belong to.
QCoro::Task<std::optional<DateTime>> MagicWheelView::editAsync(DateTime value) {
    QWidget* owner = window();
    if (!owner || !owner->isVisible())
        co_return std::nullopt;
    // The dialog belongs to the window and may be destroyed with it during the wait. The guarded
    // pointer then turns null, which the check after the wait relies on.
    QPointer<DateTimeEditorWindow> dialog = new DateTimeEditorWindow(owner);
    // With the dialog as its parent, the editor's model lives exactly as long as the dialog and
    // needs no deletion of its own.
    auto* editor = new DateTimeEditorViewModel(value, dialog);
    dialog->setViewModel(editor);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->open();
    // open() returns at once, and the coroutine pauses here until the dialog reports that it has
    // finished.
    const int result = co_await qCoro(dialog.data(), &QDialog::finished);
    if (!dialog)
        co_return std::nullopt;
    // Read before the dialog goes: the editor's model is its child.
    const std::optional<DateTime> edited =
        result == QDialog::Accepted ? std::optional<DateTime>(editor->value()) : std::nullopt;
    // Deferred, not deleted directly, because it is the dialog's own signal that resumes this
    // code. Finishing only hides the dialog, so without this line each edit would leave one behind
    // until the window closes.
    dialog->deleteLater();
    co_return edited;
}

} // namespace nv::ui
