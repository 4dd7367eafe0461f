#include "Views/Horoscope/Dialogs/HoraryQuestionWindow.h"

#include "Services/Settings/HoroscopeSettingsStore.h"
#include "ViewModels/DateTime/DateTimeEditorViewModel.h"
#include "ViewModels/Kp/HoraryQuestionViewModel.h"
#include "Views/Binding/Bind.h"
#include "Views/Binding/StyleClasses.h"
#include "Views/Controls/ContentButton.h"
#include "Views/Controls/NumericStepper.h"
#include "Views/Controls/WrappingLabel.h"
#include "Views/Geo/GeoLocationUiBinder.h"
#include "Views/Horoscope/Dialogs/DateTimeEditorWindow.h"
#include "Views/Horoscope/Dialogs/DialogLayout.h"
#include "Views/Horoscope/Dialogs/PlaceBlockLayout.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace nv::ui {

namespace {

constexpr int dialogWidth = 560;
constexpr int placeLabelWidth = 100;

double zoneHoursOf(const LocationTimeSettings& location) {
    const double hours = location.tathKalaTimeZoneHours + location.tathKalaTimeZoneMinutes / 60.0;
    return location.tathKalaTimeZoneSign == 1 ? -hours : hours;
}

/// A click on the caption ticks or unticks its box, as a click on a check box's own text does.
class TogglesOnClick final : public QObject {
public:
    explicit TogglesOnClick(QCheckBox* box)
        : QObject(box)
        , m_box(box) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease && m_box->isEnabled())
            m_box->click();
        return QObject::eventFilter(watched, event);
    }

private:
    QCheckBox* m_box;
};

} // namespace

HoraryQuestionWindow::HoraryQuestionWindow(QWidget* parent, const IGeoNamesService* places)
    : QDialog(parent)
    , m_places(places) {
    buildLayout();
}

HoraryQuestionWindow::~HoraryQuestionWindow() = default;

void HoraryQuestionWindow::buildLayout() {
    setObjectName(QStringLiteral("HoraryQuestionWindow"));
    QVBoxLayout* rows = DialogLayout::formDialog(this, QStringLiteral("NvString.Kp.Horary.Title"));
    auto* outer = static_cast<QVBoxLayout*>(layout());
    QWidget* form = rows->parentWidget();

    auto* question = DialogLayout::grid(8, 8);
    m_questionRows = question;
    question->setColumnMinimumWidth(0, 140);
    question->setColumnStretch(1, 1);
    question->addWidget(DialogLayout::label(this, "NvString.Kp.Horary.Number"), 0, 0);
    m_number = DialogLayout::stepper(this, "NumberInput", 1, 249);
    m_number->setIncrement(1);
    m_number->setFormatString(QStringLiteral("F0"));
    m_number->setMinimumWidth(140);
    question->addWidget(m_number, 0, 1, Qt::AlignLeft);
    question->addWidget(DialogLayout::label(this, "NvString.Kp.Horary.QuestionTime"), 1, 0);
    auto* timeButton = new ContentButton(this);
    m_timeButton = timeButton;
    timeButton->setObjectName(QStringLiteral("QuestionTimeButton"));
    timeButton->setAutoDefault(false);
    timeButton->setMinimumHeight(28);
    Bind::toolTip(timeButton, QStringLiteral("NvString.Kp.EditTime"));
    m_questionTime = timeButton->addText();
    m_questionTime->setObjectName(QStringLiteral("QuestionTimeText"));
    timeButton->addText(QStringLiteral("✎"), true);
    m_now = new QPushButton(this);
    m_now->setObjectName(QStringLiteral("NowButton"));
    m_now->setAutoDefault(false);
    m_now->setMinimumHeight(28);
    Bind::text(m_now, QStringLiteral("NvString.Kp.Now"));
    auto* timeRow = new QHBoxLayout;
    m_timeRow = timeRow;
    timeRow->setSpacing(6);
    timeRow->addWidget(timeButton);
    timeRow->addWidget(m_now);
    timeRow->addStretch(1);
    question->addLayout(timeRow, 1, 1);
    rows->addLayout(question);
    connect(timeButton, &QPushButton::clicked, this, [this] { editTimeClick(); });

    m_place = std::make_unique<PlaceBlockLayout>(this, rows, "NvString.Kp.Horary.Place");
    m_place->showLayoutValues();
    // The caption wraps: a check box's own text would set the dialog's width in a longer language.
    m_useAsCurrent = new QCheckBox(this);
    m_useAsCurrent->setObjectName(QStringLiteral("UseAsCurrentLocation"));
    auto* caption = new WrappingLabel(QString(), this);
    caption->setObjectName(QStringLiteral("UseAsCurrentLocationText"));
    Bind::text(caption, QStringLiteral("NvString.Kp.Horary.UseAsCurrentLocation"));
    caption->setBuddy(m_useAsCurrent);
    caption->installEventFilter(new TogglesOnClick(m_useAsCurrent));
    auto* useAsCurrent = new QHBoxLayout;
    useAsCurrent->setSpacing(6);
    useAsCurrent->addWidget(m_useAsCurrent, 0, Qt::AlignTop);
    useAsCurrent->addWidget(caption, 1);
    qobject_cast<QBoxLayout*>(findChild<QFrame*>(QStringLiteral("TimeZoneGroup"))->layout())->addLayout(useAsCurrent);
    // At 560 wide the sign list and the three coordinate steppers leave the labels 100.
    m_place->wrapLabels(placeLabelWidth);

    QPushButton* cast = DialogLayout::button(this, "CastButton", QStringLiteral("NvString.Kp.Horary.Cast"));
    cast->setMinimumWidth(110);
    cast->setDefault(true);
    StyleClasses::add(cast, QStringLiteral("accent"));
    QPushButton* cancel =
        DialogLayout::button(this, "CancelButton", QStringLiteral("NvString.Action.Cancel"));
    outer->addLayout(DialogLayout::buttonRow(16, {cast, cancel}));
    connect(cast, &QPushButton::clicked, this, [this] { okClick(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // The form's width is set, not asked of its contents, whose wrapping texts would widen it.
    form->setFixedWidth(form->sizeHint().width());
    fitWidth();
}

void HoraryQuestionWindow::fitWidth() {
    auto* form = findChild<QWidget*>(QStringLiteral("Form"));
    // The window is 560 wide where its texts fit there, as wide as they need where they don't (a large
    // text size, a longer language), and no wider than the screen's room: the form takes what the margins
    // and the scroll area leave of that. The fields share what the texts leave, as at 560.
    // The time's button hears of its text's new width or font only by a posted request, and a window not
    // yet shown passes none to its rows: both are told now.
    m_timeButton->updateGeometry();
    m_timeRow->invalidate();
    m_questionRows->invalidate();
    const int beside = sizeHint().width() - form->minimumWidth();
    const int usual = dialogWidth - beside;
    // What the texts need: the question's rows whole, and the place's labels their width beyond the usual
    // 100, which is added rather than taken from the fields.
    const int wanted = std::max(
        {usual, m_questionRows->minimumSize().width(), usual + m_place->labelWidth() - placeLabelWidth});
    const int room = DialogLayout::room(this).width() - beside;
    form->setFixedWidth(room > 0 ? std::min(wanted, room) : wanted);
    // The window's layout would otherwise size it by the scroll area's earlier wish.
    if (auto* scroller = qobject_cast<QScrollArea*>(form->parentWidget()->parentWidget()))
        scroller->updateGeometry();
}

HoraryQuestionViewModel* HoraryQuestionWindow::viewModel() const {
    return m_viewModel;
}

QObject* HoraryQuestionWindow::dataContext() const {
    return m_viewModel;
}

void HoraryQuestionWindow::setDataContext(QObject* context) {
    setViewModel(qobject_cast<HoraryQuestionViewModel*>(context));
}

void HoraryQuestionWindow::setViewModel(HoraryQuestionViewModel* viewModel) {
    delete m_bindings;
    m_bindings = nullptr;
    m_viewModel = viewModel;
    if (!viewModel)
        return;
    m_bindings = new QObject(this);
    const auto showNumber = [this] {
        if (m_viewModel && m_number->value() != m_viewModel->number())
            m_number->setValue(m_viewModel->number());
    };
    showNumber();
    connect(viewModel, &HoraryQuestionViewModel::numberChanged, m_bindings, showNumber);
    connect(m_number, &NumericStepper::valueChanged, m_bindings, [this] {
        if (m_viewModel)
            m_viewModel->setNumber(m_number->value());
    });
    const auto showTime = [this] {
        if (m_viewModel)
            m_questionTime->setText(m_viewModel->questionTimeText());
    };
    showTime();
    connect(viewModel, &HoraryQuestionViewModel::questionTimeChanged, m_bindings, showTime);
    Bind::command(m_now, viewModel->nowCommand());
    m_useAsCurrent->setChecked(viewModel->useAsCurrentLocation());
    connect(viewModel, &HoraryQuestionViewModel::useAsCurrentLocationChanged, m_bindings,
            [this] { m_useAsCurrent->setChecked(m_viewModel && m_viewModel->useAsCurrentLocation()); });
    connect(m_useAsCurrent, &QCheckBox::toggled, m_bindings, [this](bool checked) {
        if (m_viewModel)
            m_viewModel->setUseAsCurrentLocation(checked);
    });
}

void HoraryQuestionWindow::setVisible(bool visible) {
    // Measured again in the fonts and padding the style gives as the window is polished, before it is laid
    // out and placed at that width.
    if (visible && !m_opened) {
        ensurePolished();
        m_place->alignColumns();
        fitWidth();
    }
    QDialog::setVisible(visible);
}

void HoraryQuestionWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_opened)
        return;
    m_opened = true;
    onOpened();
}

void HoraryQuestionWindow::onOpened() {
    m_number->textBox()->setFocus();
    if (!m_viewModel)
        return;
    const HoroscopeSettings settings = HoroscopeSettingsStore().load();
    QPointer<HoraryQuestionViewModel> vm = m_viewModel;
    m_binder = new GeoLocationUiBinder(
        m_place->country, m_place->place, m_place->latitudeDirection, m_place->latitudeDegrees,
        m_place->latitudeMinutes, m_place->latitudeSeconds, m_place->longitudeDirection,
        m_place->longitudeDegrees, m_place->longitudeMinutes, m_place->longitudeSeconds, m_place->zoneSign,
        m_place->zoneHours, m_place->zoneMinutes, m_place->daylightSavingSign, m_place->daylightSavingHours,
        m_place->daylightSavingMinutes, [vm] { return vm ? vm->questionTime() : DateTime::now(); },
        settings.calculation.timeZoneCorrection, m_places, this);
    // The view model's zone is a total already: it goes into the zone row with no daylight saving beside it,
    // so it is never counted twice.
    const LocationTimeSettings place = m_viewModel->toLocation();
    m_place->showCoordinatesAndZone(place);
    m_binder->setTimeZone(zoneHoursOf(place), 0);
    // The place box names the place whose coordinates are shown, not the list's first one.
    m_binder->namePlaceAt(place.tathKalaLatitude(), place.tathKalaLongitude(),
                          place.placeName.value_or(QString()));
}

void HoraryQuestionWindow::editTimeClick() {
    if (!m_viewModel)
        return;
    auto* editor = new DateTimeEditorWindow(this);
    editor->setAttribute(Qt::WA_DeleteOnClose);
    auto* editorVm = new DateTimeEditorViewModel(m_viewModel->questionTime(), editor);
    editor->setViewModel(editorVm);
    connect(editor, &QDialog::finished, this, [this, editorVm](int result) {
        if (result != QDialog::Accepted || !m_viewModel)
            return;
        m_viewModel->setQuestionTime(editorVm->value());
        if (m_binder)
            m_binder->refreshTimeZone();
    });
    editor->open();
}

void HoraryQuestionWindow::okClick() {
    if (m_viewModel) {
        LocationTimeSettings shown;
        m_place->readCoordinatesAndZone(shown);
        const long long totalMinutes = std::llround(m_place->shownTotalZoneHours() * 60);
        const long long magnitude = std::llabs(totalMinutes);
        HoraryQuestionViewModel& vm = *m_viewModel;
        vm.setLatitudeDirection(shown.tathKalaLatitudeDirection);
        vm.setLatitudeDegrees(shown.tathKalaLatitudeDegrees);
        vm.setLatitudeMinutes(shown.tathKalaLatitudeMinutes);
        vm.setLatitudeSeconds(shown.tathKalaLatitudeSeconds);
        vm.setLongitudeDirection(shown.tathKalaLongitudeDirection);
        vm.setLongitudeDegrees(shown.tathKalaLongitudeDegrees);
        vm.setLongitudeMinutes(shown.tathKalaLongitudeMinutes);
        vm.setLongitudeSeconds(shown.tathKalaLongitudeSeconds);
        vm.setTimeZoneSign(totalMinutes < 0 ? 1 : 0);
        vm.setTimeZoneHours(static_cast<int>(magnitude / 60));
        vm.setTimeZoneMinutes(static_cast<int>(magnitude % 60));
    }
    accept();
}

} // namespace nv::ui
