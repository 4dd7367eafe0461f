/*
 * Builds the Litha input strip and ties its controls to the view model, mostly through property
 * and command bindings, so the chosen values live there and not here. The two date pickers are
 * wired by hand, since a picker holds a day and the view model an optional date-time. Two clicks
 * are handled in this class: one opens the location dialog, whose closing leads to a new
 * calculation, the other writes the current rows to a CSV file. Outcomes are told through a status
 * bar message. The view model is held by a guarded pointer, which is tested again after a dialog
 * because it may be gone by then.
 */
#include "Views/Litha/LithaToolbar.h"

#include "Models/Messages/UpdateStatusBarMessage.h"
#include "Services/Litha/LithaCsv.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Messaging/Messenger.h"
#include "Services/Settings/HoroscopeSettingsStore.h"
#include "Services/Ui/FileDialogs.h"
#include "ViewModels/Kit/AsyncCommand.h"
#include "ViewModels/Litha/LithaWorkspaceViewModel.h"
#include "Views/Binding/Bind.h"
#include "Views/Binding/StyleClasses.h"
#include "Views/Controls/FixedChoiceBox.h"
#include "Views/Controls/FlowLayout.h"
#include "Views/Controls/OptionalDateEdit.h"
#include "Views/Horoscope/Dialogs/TathKalaSettingsWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

#include <stdexcept>

namespace nv::ui {

namespace {

// Takes text that is already localized. It goes out through the shared messenger, so the strip
// needs no pointer to the status bar.
void showStatus(const QString& text) {
    Messenger::instance().send(UpdateStatusBarMessage{text});
}

// Without a key the button's text is left free for a binding, as the location button needs for its
// summary. The button has no parent until the caller adds it to a layout.
QPushButton* toolButton(const char* name, const QString& key = {}) {
    auto* button = new QPushButton;
    button->setObjectName(QLatin1String(name));
    button->setMinimumHeight(40);
    if (!key.isEmpty())
        Bind::text(button, key);
    return button;
}

// As high as the fields beside it, so the text stands at their middle.
QLabel* caption(const QString& key) {
    auto* label = new QLabel;
    label->setMinimumHeight(40);
    label->setAlignment(Qt::AlignVCenter);
    Bind::text(label, key);
    return label;
}

// The picker gives a date; the view model keeps that day's local midnight with its offset.
OptionalDateEdit* datePicker(const char* name, LithaWorkspaceViewModel* vm,
                             const std::optional<QDateTime>& (LithaWorkspaceViewModel::*get)() const,
                             void (LithaWorkspaceViewModel::*set)(const std::optional<QDateTime>&),
                             void (LithaWorkspaceViewModel::*changed)()) {
    auto* picker = new OptionalDateEdit;
    picker->setObjectName(QLatin1String(name));
    picker->setMinimumHeight(40);
    // An empty optional passes through as an empty date, so "no date" survives in both directions.
    // The getter comes in as a member pointer, which lets one function serve the start and the end
    // date.
    const auto show = [picker, vm, get] {
        const auto& value = (vm->*get)();
        picker->setDate(value ? std::optional<QDate>(value->date()) : std::nullopt);
    };
    // Runs before the connections below exist, so the first value is not written back to the view
    // model as if it had been picked.
    show();
    QObject::connect(vm, changed, picker, show);
    // The two connections form a circle: a picked date goes to the view model, whose change signal
    // sets it on the picker again. It ends once either setter stays silent on an equal value, so
    // at least one of them has to.
    QObject::connect(picker, &OptionalDateEdit::dateChanged, vm, [picker, vm, set] {
        const auto date = picker->date();
        (vm->*set)(date ? std::optional<QDateTime>(LithaWorkspaceViewModel::localMidnight(*date))
                        : std::nullopt);
    });
    return picker;
}

} // namespace

LithaToolbar::LithaToolbar(LithaWorkspaceViewModel* viewModel, QWidget* parent)
    : QFrame(parent)
    , m_vm(viewModel) {
    setObjectName(QStringLiteral("LithaToolbar"));
    StyleClasses::add(this, QStringLiteral("mainPanel"));
    // The buttons, captions and pickers ask for at least 40 and the margins add 6 above and 6
    // below, so a single row takes 52 of these 54.
    setMinimumHeight(54);
    auto* flow = new FlowLayout(6, 4, this);
    flow->setContentsMargins(8, 6, 8, 6);

    // The position in the list is the bound value: 0 is the finder, 1 the almanac tables.
    // exportCsvClick tests for 0, so a new order here must be followed there.
    QComboBox* mode = FixedChoiceBox::create({QStringLiteral("NvString.Litha.Mode.MuhurthaFinder"),
                                              QStringLiteral("NvString.Litha.Mode.AlmanacTables")},
                                             195);
    mode->setObjectName(QStringLiteral("LithaModeCombo"));
    Bind::twoWay(viewModel, "selectedSubModeIndex", mode, "currentIndex");
    flow->addWidget(mode);

    flow->addWidget(caption(QStringLiteral("NvString.Graphs.From")));
    flow->addWidget(datePicker("StartDatePicker", viewModel, &LithaWorkspaceViewModel::startDate,
                               &LithaWorkspaceViewModel::setStartDate,
                               &LithaWorkspaceViewModel::startDateChanged));
    flow->addWidget(caption(QStringLiteral("NvString.Graphs.To")));
    flow->addWidget(datePicker("EndDatePicker", viewModel, &LithaWorkspaceViewModel::endDate,
                               &LithaWorkspaceViewModel::setEndDate,
                               &LithaWorkspaceViewModel::endDateChanged));

    QPushButton* location = toolButton("LocationButton");
    Bind::toolTip(location, QStringLiteral("NvString.Kp.EditLocation"));
    Bind::oneWay(viewModel, "locationSummary", location, "text");
    connect(location, &QPushButton::clicked, this, &LithaToolbar::editLocationClick);
    flow->addWidget(location);

    // The view model gets the position, 0 or 1, and not the key, so reordering the entries changes
    // what a given index selects.
    QComboBox* method = FixedChoiceBox::create(
        {QStringLiteral("NvString.Litha.Method.Vidhyasara"), QStringLiteral("NvString.Litha.Method.Lanka")},
        165);
    method->setObjectName(QStringLiteral("MethodCombo"));
    Bind::twoWay(viewModel, "dinaThithiMethodIndex", method, "currentIndex");
    flow->addWidget(method);
    // Bound once placed: a widget shown before it has a parent would open as a window of its own.
    Bind::visible(viewModel, "isMuhurthaMode", method);

    QComboBox* table = FixedChoiceBox::create({QStringLiteral("NvString.Litha.Almanac.DailyPanchanga"),
                                               QStringLiteral("NvString.Litha.Almanac.PoyaAmavaka"),
                                               QStringLiteral("NvString.Litha.Almanac.PlanetTransits"),
                                               QStringLiteral("NvString.Litha.Almanac.PlanetaryAspects"),
                                               QStringLiteral("NvString.Litha.Almanac.RahuKalaya"),
                                               QStringLiteral("NvString.Litha.Almanac.DailyLagna"),
                                               QStringLiteral("NvString.Litha.Almanac.Samvatsara")},
                                              195);
    table->setObjectName(QStringLiteral("AlmanacTableCombo"));
    // The same rule of position holds for these seven entries, with indexes 0 to 6.
    Bind::twoWay(viewModel, "selectedAlmanacModeIndex", table, "currentIndex");
    flow->addWidget(table);
    Bind::visible(viewModel, "isAlmanacMode", table);

    auto* gati = new QCheckBox;
    gati->setMinimumHeight(40);
    gati->setObjectName(QStringLiteral("GatiCheck"));
    Bind::text(gati, QStringLiteral("NvString.Litha.ShowGati60"));
    Bind::twoWay(viewModel, "showGatiFormat", gati, "checked");
    flow->addWidget(gati);
    Bind::visible(viewModel, "isAlmanacMode", gati);

    // Enabled by the command, which cannot run while a run is busy.
    QPushButton* calculate = toolButton("CalculateButton", QStringLiteral("NvString.Graphs.Calculate"));
    Bind::command(calculate, viewModel->calculateCommand());
    flow->addWidget(calculate);
    QPushButton* stop = toolButton("StopButton", QStringLiteral("NvString.Graphs.Stop"));
    Bind::command(stop, viewModel->cancelCalculationCommand());
    flow->addWidget(stop);
    // Bound after the button is placed, for the reason given at the method box.
    Bind::visible(viewModel, "isBusy", stop);
    QPushButton* exportCsv = toolButton("ExportCsvButton", QStringLiteral("NvString.Menu.ExportCsv"));
    connect(exportCsv, &QPushButton::clicked, this, &LithaToolbar::exportCsvClick);
    flow->addWidget(exportCsv);
    QPushButton* cast = toolButton("CastButton", QStringLiteral("NvString.Litha.CastHoroscopeAtMoment"));
    Bind::command(cast, viewModel->castHoroscopeNowCommand());
    flow->addWidget(cast);
}

// Does not block: open() returns at once, and what follows the dialog happens in the `finished`
// handler.
void LithaToolbar::editLocationClick() {
    if (!m_vm)
        return;
    try {
        auto* dialog = new TathKalaSettingsWindow(std::nullopt, true, window());
        // Nothing here keeps a pointer to the dialog; without this it would stay in memory after
        // closing until its parent window is destroyed.
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        // Only a make-default Apply changes the Litha place, so the box comes ticked.
        dialog->makeDefaultBox()->setChecked(true);
        // The strip is the context object, so the handler is dropped if the strip goes while the
        // dialog, a child of the window, is still open.
        connect(dialog, &QDialog::finished, this, [this] {
            if (!m_vm)
                return;
            m_vm->updateLocationSummary(HoroscopeSettingsStore().load().locationTime);
            m_vm->calculateCommand()->execute();
        });
        dialog->open();
    } catch (const std::exception& error) {
        showStatus(LocalizationService::format(QStringLiteral("NvString.Status.Error"),
                                               QString::fromUtf8(error.what())));
    }
}

void LithaToolbar::exportCsvClick() {
    if (!m_vm)
        return;
    // Index 0 suggests the muhurtha file name, any other index the almanac one. The mode is read
    // again after the picker closes, so this choice affects the suggested name only.
    const QString suggested =
        m_vm->selectedSubModeIndex() == 0 ? LithaCsv::muhurthaFileName : LithaCsv::almanacFileName;
    const auto path = FileDialogs::instance().saveFile(
        window(), LocalizationService::getString(QStringLiteral("NvString.Menu.ExportCsv")), suggested,
        {LocalizationService::getString(QStringLiteral("NvString.Dialog.Filter.CsvFile"))},
        QStringLiteral("csv"));
    // Without a path nothing is written and no message appears.
    if (!path || path->isEmpty() || !m_vm)
        return;
    // The rows shown now, in the mode shown now.
    const QString text = m_vm->selectedSubModeIndex() == 0 ? LithaCsv::muhurtha(*m_vm->muhurthaResults())
                                                           : LithaCsv::almanac(*m_vm->almanacResults());
    // A returned value is the error text, so an empty optional means success. The success message
    // names the file without its folder: "/data/litha.csv" appears as "litha.csv".
    if (const auto error = LithaCsv::save(*path, text))
        showStatus(LocalizationService::format(QStringLiteral("NvString.Main.Status.ExportFailed"), *error));
    else
        showStatus(LocalizationService::format(QStringLiteral("NvString.Main.Status.FileSaved"),
                                               QFileInfo(*path).fileName()));
}

} // namespace nv::ui
