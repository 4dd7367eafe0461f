/*
 * Builds the button strip and turns each click into a call on the marriage workspace, a file
 * dialog or a message to the rest of the application. setViewModel() connects the strip to a
 * workspace and may be called again with another one or with null. The click handlers that read or
 * change the pair return without effect when no workspace is set. Results of loading, saving and
 * exporting, failures included, go to the status bar through showStatus(), so an exception from
 * the file code ends in its handler.
 */
#include "Views/Marriage/MarriageToolbar.h"

#include "Core/Text/SafeFileName.h"
#include "Models/Messages/RequestPrintSelectionMessage.h"
#include "Models/Messages/UpdateStatusBarMessage.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Marriage/MarriageFileManager.h"
#include "Services/Messaging/Messenger.h"
#include "Services/Ui/FileDialogs.h"
#include "ViewModels/Marriage/MarriageWorkspaceViewModel.h"
#include "Views/Binding/Bind.h"
#include "Views/Binding/StyleClasses.h"
#include "Views/Binding/ThemeBind.h"
#include "Views/Controls/FlowLayout.h"
#include "Views/Marriage/Dialogs/DualBirthDataWindow.h"
#include "Views/Marriage/MarriagePrintDocument.h"

#include <QComboBox>
#include <QFileInfo>
#include <QPushButton>

#include <stdexcept>

namespace nv::ui {

namespace {

// In the order of the workspace's chart divisions.
const char* const divisionKeys[] = {
    "NvString.Option.Divisional.Rashi",    "NvString.Option.Divisional.Navamsa",
    "NvString.Option.Divisional.Saptamsa", "NvString.Option.Divisional.Drekkana",
    "NvString.Option.Divisional.Dwadasamsa", "NvString.Option.Divisional.Trimsamsa",
};

QString vrhmFilter() {
    return LocalizationService::getString(QStringLiteral("NvString.Dialog.Filter.Marriage"));
}

QString toolbarText(const char* key) {
    return LocalizationService::getString(QLatin1String(key));
}

void showStatus(const QString& value) {
    Messenger::instance().send(UpdateStatusBarMessage{value});
}

QString fileStatus(const char* key, const QString& path) {
    return LocalizationService::format(QLatin1String(key), QFileInfo(path).fileName());
}

QWidget* separator() {
    auto* rule = new QWidget;
    rule->setFixedSize(1, 20);
    ThemeBind::background(rule, QStringLiteral("NvSubtleBorderBrush"));
    // The margins of 2 either side sit in a holder, so the flow's spacing stays as it is.
    auto* holder = new QWidget;
    // The holder is 2 + 1 + 2 = 5 wide, and the 20 high rule placed at y = 10 sits centred in its
    // 40, the least height of the buttons beside it.
    holder->setFixedSize(5, 40);
    rule->setParent(holder);
    rule->move(2, 10);
    return holder;
}

// Returns the stored metadata unchanged when there is some. Otherwise it makes a minimal person
// from the workspace's name and the given sex, with the place and info texts set to empty strings,
// so that saving works for a person who came without metadata.
HoroscopeFileMetadata personOr(const std::optional<HoroscopeFileMetadata>& metadata, const QString& name,
                               bool isMale) {
    if (metadata)
        return *metadata;
    HoroscopeFileMetadata person;
    person.userName = name;
    person.isMale = isMale;
    for (auto* text : {&person.country, &person.prov, &person.placeE, &person.placeS, &person.info})
        *text = QString();
    return person;
}

} // namespace

MarriageToolbar::MarriageToolbar(QWidget* parent)
    : QFrame(parent) {
    setObjectName(QStringLiteral("MarriageToolbar"));
    StyleClasses::add(this, QStringLiteral("mainPanel"));
    setMinimumHeight(54);
    auto* flow = new FlowLayout(6, 4, this);
    flow->setContentsMargins(8, 6, 8, 6);
    // Makes a button, labels it now and again on each language change, and appends it to the flow,
    // so the order of the calls below is the order on screen. `key` is kept as a bare pointer by
    // the relabel handler and must therefore be a string literal.
    const auto button = [this, flow](const char* name, const char* key) {
        auto* b = new QPushButton(this);
        b->setObjectName(QLatin1String(name));
        b->setMinimumHeight(40);
        // A button reads "&" as the mark of its shortcut letter: "Bride & Groom" must show its "&".
        const auto relabel = [b, key] {
            b->setText(toolbarText(key).replace(QLatin1Char('&'), QStringLiteral("&&")));
        };
        relabel();
        // The button is the context object of this connection, so the connection ends with the
        // button and `b` cannot dangle in the handler.
        connect(&LocalizationService::events(), &LocalizationEvents::languageChanged, b, relabel);
        flow->addWidget(b);
        return b;
    };
    QPushButton* edit = button("EditDualBirthDataButton", "NvString.Dialog.DualBirthData.Title");
    QPushButton* open = button("OpenVrhmButton", "NvString.Marriage.OpenVrhm");
    QPushButton* save = button("SaveVrhmButton", "NvString.Marriage.SaveVrhm");
    flow->addWidget(separator());
    m_importGirl = button("ImportGirlButton", "NvString.Marriage.ImportGirl");
    m_importBoy = button("ImportBoyButton", "NvString.Marriage.ImportBoy");
    flow->addWidget(separator());
    m_divisions = new QComboBox(this);
    m_divisions->setObjectName(QStringLiteral("MarriageDivisionPicker"));
    m_divisions->setMinimumSize(140, 40);
    ThemeBind::text(m_divisions, QStringLiteral("NvFontSizeToolbar"), {});
    // Adds one blank item per key; relabelDivisions() then fills in the texts. It uses the item's
    // index as the index into divisionKeys, so the picker must not hold more items than that
    // table.
    for (int i = 0; i < int(std::size(divisionKeys)); ++i)
        m_divisions->addItem(QString());
    relabelDivisions();
    flow->addWidget(m_divisions);
    m_print = button("PrintButton", "NvString.Menu.Print");
    QPushButton* exportPdf = button("ExportPdfButton", "NvString.Menu.ExportPdf");

    connect(edit, &QPushButton::clicked, this, &MarriageToolbar::editDualBirthDataClick);
    connect(open, &QPushButton::clicked, this, &MarriageToolbar::openVrhmClick);
    connect(save, &QPushButton::clicked, this, &MarriageToolbar::saveVrhmClick);
    connect(m_print, &QPushButton::clicked, this, &MarriageToolbar::printClick);
    connect(exportPdf, &QPushButton::clicked, this, &MarriageToolbar::exportPdfClick);
    connect(&LocalizationService::events(), &LocalizationEvents::languageChanged, this,
            [this] { relabelDivisions(); });
}

void MarriageToolbar::relabelDivisions() {
    for (int i = 0; i < m_divisions->count(); ++i)
        m_divisions->setItemText(i, toolbarText(divisionKeys[i]));
}

// Deleting m_binding drops the watch and the picker connection made for the former workspace,
// because both hang on that object. A fresh one is made before the null check, so a call with null
// leaves the strip detached and ready for a later call.
void MarriageToolbar::setViewModel(MarriageWorkspaceViewModel* viewModel) {
    delete m_binding;
    m_binding = new QObject(this);
    m_viewModel = viewModel;
    if (!viewModel)
        return;
    Bind::command(m_importGirl, viewModel->importCurrentChartAsGirlCommand());
    Bind::command(m_importBoy, viewModel->importCurrentChartAsBoyCommand());
    // The division is bound both ways: the workspace moves the picker here, and the picker writes
    // to the workspace below. The circle ends at the combo box, which does not signal when it is
    // set to the index it already shows.
    Bind::watch(viewModel, "selectedChartDivisionIndex", m_binding, [this] {
        if (m_viewModel)
            m_divisions->setCurrentIndex(m_viewModel->selectedChartDivisionIndex());
    });
    // An index of -1 means the picker has no current item; it is not passed on as a division.
    connect(m_divisions, &QComboBox::currentIndexChanged, m_binding, [this](int index) {
        if (m_viewModel && index >= 0)
            m_viewModel->setSelectedChartDivisionIndex(index);
    });
}

void MarriageToolbar::editDualBirthDataClick() {
    if (!m_viewModel)
        return;
    auto* dialog = new DualBirthDataWindow(m_viewModel->girlRequest(), m_viewModel->girlMetadata(),
                                           m_viewModel->boyRequest(), m_viewModel->boyMetadata(), window());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The dialog stays open after this handler returns, so the workspace it was opened for is held
    // by a guarded pointer. The answer goes to that workspace even if the toolbar has been given
    // another one meanwhile, and nowhere if it is gone.
    QPointer<MarriageWorkspaceViewModel> viewModel = m_viewModel;
    // `result()` is the window's own, not the integer of QDialog: it is empty when there is no
    // pair to apply. The dialog still exists here, because deletion on close is deferred until
    // control is back in the event loop.
    connect(dialog, &QDialog::finished, this, [dialog, viewModel] {
        if (viewModel && dialog->result())
            viewModel->applyDualData(*dialog->result());
    });
    dialog->open();
}

void MarriageToolbar::openVrhmClick() {
    if (!m_viewModel)
        return;
    const auto path = FileDialogs::instance().openFile(
        window(), toolbarText("NvString.Marriage.OpenVrhm"),
        {vrhmFilter(), LocalizationService::getString(QStringLiteral("NvString.Dialog.Filter.AllFiles"))});
    // The workspace is tested again because it is held by a QPointer that can have become null
    // while the dialog was open.
    if (!path || path->isEmpty() || !m_viewModel)
        return;
    try {
        const auto pair = MarriageFileManager::load(*path);
        if (!pair)
            return;
        m_viewModel->applyDualData(*pair);
        showStatus(fileStatus("NvString.Main.Status.FileOpened", *path));
    } catch (const std::exception& error) {
        showStatus(LocalizationService::format(QStringLiteral("NvString.Status.Error"),
                                               QString::fromUtf8(error.what())));
    }
}

void MarriageToolbar::saveVrhmClick() {
    if (!m_viewModel || !m_viewModel->girlRequest() || !m_viewModel->boyRequest())
        return;
    // Requests, metadata and names are copied before the dialog opens. Nothing below reads the
    // workspace again, so the file holds the pair as it was at the click.
    const TathKalaCalculationRequest girlRequest = *m_viewModel->girlRequest();
    const TathKalaCalculationRequest boyRequest = *m_viewModel->boyRequest();
    const HoroscopeFileMetadata girl = personOr(m_viewModel->girlMetadata(), m_viewModel->girlName(), false);
    const HoroscopeFileMetadata boy = personOr(m_viewModel->boyMetadata(), m_viewModel->boyName(), true);
    // With the names Anu and Ravi, left unaltered by the cleaning, the dialog suggests
    // Anu_Ravi.vrhm. A person without a user name is passed to the cleaning as empty text.
    const QString suggested = SafeFileName::clean(girl.userName.value_or(QString())) + QLatin1Char('_') +
                              SafeFileName::clean(boy.userName.value_or(QString())) + QStringLiteral(".vrhm");
    const auto path = FileDialogs::instance().saveFile(window(), toolbarText("NvString.Marriage.SaveVrhm"),
                                                       suggested, {vrhmFilter()}, QStringLiteral("vrhm"));
    if (!path || path->isEmpty())
        return;
    try {
        MarriageFileManager::save(*path, girlRequest, girl, boyRequest, boy);
        showStatus(fileStatus("NvString.Main.Status.FileSaved", *path));
    } catch (const std::exception& error) {
        showStatus(LocalizationService::format(QStringLiteral("NvString.Status.Error"),
                                               QString::fromUtf8(error.what())));
    }
}

void MarriageToolbar::printClick() {
    // The request names the module and carries no selection. It reads nothing from the workspace,
    // so it is sent even when none is set.
    Messenger::instance().send(RequestPrintSelectionMessage{AppModule::Marriage, std::nullopt});
}

void MarriageToolbar::exportPdfClick() {
    if (!m_viewModel)
        return;
    const QString suggested = QStringLiteral("Porondam_") + SafeFileName::clean(m_viewModel->girlName()) +
                              QLatin1Char('_') + SafeFileName::clean(m_viewModel->boyName()) +
                              QStringLiteral(".pdf");
    const auto path = FileDialogs::instance().saveFile(
        window(), toolbarText("NvString.Menu.ExportPdf"), suggested,
        {LocalizationService::getString(QStringLiteral("NvString.Dialog.Filter.Pdf"))},
        QStringLiteral("pdf"));
    // The kuta result is checked after the dialog, since exportToPdf() writes nothing without one;
    // returning here keeps the status bar from reporting a saved file that does not exist.
    if (!path || path->isEmpty() || !m_viewModel || !m_viewModel->kutaResult())
        return;
    try {
        MarriagePrintDocument::exportToPdf(*path, *m_viewModel);
        showStatus(fileStatus("NvString.Main.Status.FileSaved", *path));
    } catch (const std::exception& error) {
        showStatus(LocalizationService::format(QStringLiteral("NvString.Main.Status.ExportFailed"),
                                               QString::fromUtf8(error.what())));
    }
}

} // namespace nv::ui
