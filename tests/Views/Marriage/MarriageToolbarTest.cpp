/*
 * Drives a MarriageToolbar by its buttons and click methods and checks what reaches the workspace
 * view model, the status line, the print requests and the disk. Most tests build one Toolbar
 * fixture, which puts a fake calculation service behind the gateway, scripts the pickers' answer
 * and records messages from the shared Messenger. A test sets the path the picker is to give,
 * clicks, then compares the recorded statuses and, where a match could start, the number of match
 * calls. The path has to be set before the click, because the picker is asked while the click
 * runs.
 */
#include "../../ViewModels/Marriage/MarriageFixture.h"
#include "PickerSpy.h"

#include "Models/Messages/RequestPrintSelectionMessage.h"
#include "Models/Messages/UpdateStatusBarMessage.h"
#include "Services/Marriage/MarriageFileManager.h"
#include "Services/Messaging/Messenger.h"
#include "ViewModels/Marriage/MarriageWorkspaceViewModel.h"
#include "Views/Marriage/MarriageToolbar.h"

#include <QComboBox>
#include <QFile>
#include <QPushButton>

using namespace nv;
using namespace nv::test;
using namespace nv::ui;

namespace {

// Declaration order matters: the fake gateway is in place before the view model is made, and the
// toolbar, declared after the view model it points to, is destroyed before it.
struct Toolbar {
    std::shared_ptr<FakeCalcService> service = installFakeGateway();
    PickerScope pickers;
    MarriageWorkspaceViewModel vm;
    MarriageToolbar toolbar;
    QObject recipient;
    QStringList statuses;
    QList<RequestPrintSelectionMessage> printRequests;

    // Subscribes after the workspace is set, so the two lists hold nothing sent while the members
    // were built or joined.
    Toolbar() {
        toolbar.setViewModel(&vm);
        Messenger::instance().subscribe<UpdateStatusBarMessage>(
            &recipient, [this](const UpdateStatusBarMessage& m) { statuses << m.value; });
        Messenger::instance().subscribe<RequestPrintSelectionMessage>(
            &recipient, [this](const RequestPrintSelectionMessage& m) { printRequests << m; });
    }
    // The language holds for the whole process, so it goes back to English here, which also covers
    // a test that returns early at a failed check.
    ~Toolbar() {
        endWaitingCalls(*service);
        LocalizationService::apply(QStringLiteral("en"));
    }
    // Needs a match call on record, since last() may not be used on an empty list.
    void applyAnswer() { answer(matchCalls(*service).last(), CalcWire::encode(matchAnswer())); }
    QPushButton* button(const char* name) const { return toolbar.findChild<QPushButton*>(QLatin1String(name)); }
};

// QFile::copy does not overwrite, so a copy left by an earlier run is removed first.
QString copyOf(const QString& fixture, const QString& name) {
    const QString path = scratchFolder() + QLatin1Char('/') + name;
    QFile::remove(path);
    QFile::copy(dataPath(fixture), path);
    return path;
}

// Writing a file does not create its parent folder, so a save or an export to this path fails.
QString missingFolderPath(const char* name) {
    return scratchFolder() + QStringLiteral("/no-such-folder/") + QLatin1String(name);
}

} // namespace

/// The marriage toolbar over a workspace, with pickers that answer one path.
class MarriageToolbarTest : public QObject {
    Q_OBJECT

private slots:
    // Without setViewModel each click must return before it asks for a path, which is why the
    // pickers' count stays at 0.
    void withoutAWorkspaceNoPickerOpens() {
        PickerScope pickers;
        pickers.log.answer = scratchFolder() + QStringLiteral("/never.vrhm");
        MarriageToolbar toolbar;
        toolbar.openVrhmClick();
        toolbar.saveVrhmClick();
        toolbar.exportPdfClick();
        toolbar.editDualBirthDataClick();
        QCOMPARE(pickers.log.opens, 0);
        QVERIFY(pickers.log.suggested.isEmpty());
        QVERIFY(!QFile::exists(*pickers.log.answer));
    }

    // The All Files filter lets a file of another kind through. One picker opening proves that the
    // click got as far as the choice; the default name and the steady call count show that nothing
    // was loaded.
    void aHoroscopeFileChosenUnderAllFilesChangesNothing() {
        Toolbar t;
        t.pickers.log.answer = copyOf(QStringLiteral("horoscope/colombo.vrhf"), QStringLiteral("colombo.vrhf"));
        // The workspace has already asked for a match by now, so the count is compared with this
        // one and not with zero.
        const auto before = matchCalls(*t.service).size();
        t.button("OpenVrhmButton")->click();
        QCOMPARE(t.pickers.log.opens, 1);
        QCOMPARE(t.pickers.log.openFilters,
                 QStringList({QStringLiteral("Nerivale Marriage (*.vrhm)"), QStringLiteral("All Files (*)")}));
        QCOMPARE(matchCalls(*t.service).size(), before);
        QCOMPARE(t.vm.girlName(), QStringLiteral("Bride"));
        QVERIFY(t.statuses.isEmpty());
    }

    void aMarriageFileOpensWithOneNewMatch() {
        Toolbar t;
        t.pickers.log.answer = copyOf(QStringLiteral("marriage/asha-ravi.vrhm"), QStringLiteral("x.vrhm"));
        const auto before = matchCalls(*t.service).size();
        t.button("OpenVrhmButton")->click();
        // Pending events run first, so that a second match, one for each person, would show up in
        // the count below.
        settleEvents();
        QCOMPARE(t.statuses, QStringList{QStringLiteral("Opened: x.vrhm")});
        QCOMPARE(matchCalls(*t.service).size(), before + 1);
        QCOMPARE(t.vm.girlName(), QStringLiteral("Asha"));
        QCOMPARE(t.vm.boyName(), QStringLiteral("Ravi"));
    }

    void savingSuggestsCleanedNamesAndWritesThePair() {
        Toolbar t;
        MarriageFileResult pair = MarriageWorkspaceViewModel::defaultPair();
        pair.girlMetadata.userName = QStringLiteral("Asha");
        pair.boyMetadata.userName = QStringLiteral("../Ravi");
        t.vm.applyDualData(pair);
        t.pickers.log.answer = scratchFolder() + QStringLiteral("/saved.vrhm");
        t.button("SaveVrhmButton")->click();
        // The slash in "../Ravi" becomes an underscore, giving ".._Ravi", and the two names are
        // joined by another. Only the suggested file name is cleaned: the saved pair keeps
        // "../Ravi".
        QCOMPARE(t.pickers.log.suggested, QStringList{QStringLiteral("Asha_.._Ravi.vrhm")});
        QCOMPARE(t.statuses, QStringList{QStringLiteral("Saved: saved.vrhm")});
        const auto loaded = MarriageFileManager::load(*t.pickers.log.answer);
        QVERIFY(loaded);
        QCOMPARE(loaded->boyMetadata.userName, QStringLiteral("../Ravi"));
    }

    void exportWithoutAKutaResultWritesNothing() {
        Toolbar t;
        QVERIFY(!t.vm.kutaResult());
        t.pickers.log.answer = scratchFolder() + QStringLiteral("/none.pdf");
        t.button("ExportPdfButton")->click();
        // The picker is still asked, with the default names in its suggestion; the export stops
        // after that because there is no result to write.
        QCOMPARE(t.pickers.log.suggested, QStringList{QStringLiteral("Porondam_Bride_Groom.pdf")});
        QVERIFY(!QFile::exists(*t.pickers.log.answer));
        QVERIFY(t.statuses.isEmpty());
    }

    void exportWritesThePage() {
        Toolbar t;
        t.applyAnswer();
        t.pickers.log.answer = scratchFolder() + QStringLiteral("/summary.pdf");
        t.button("ExportPdfButton")->click();
        QCOMPARE(t.statuses, QStringList{QStringLiteral("Saved: summary.pdf")});
        QFile file(*t.pickers.log.answer);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // A PDF file begins with these four characters, so an empty or foreign file fails here.
        QVERIFY(file.readAll().startsWith("%PDF"));
    }

    void aCutFileIsRefusedWithItsReasonInTheStatusLine() {
        Toolbar t;
        t.pickers.log.answer = copyOf(QStringLiteral("marriage/cut-off.vrhm"), QStringLiteral("cut-off.vrhm"));
        const auto before = matchCalls(*t.service).size();
        t.button("OpenVrhmButton")->click();
        settleEvents();
        QCOMPARE(t.statuses,
                 QStringList{QStringLiteral("Error: cut-off.vrhm was cut off: it ends part-way through its last section.")});
        QCOMPARE(matchCalls(*t.service).size(), before);
        QCOMPARE(t.vm.girlName(), QStringLiteral("Bride"));
    }

    void failuresShowInTheStatusLineAndChangeNothing() {
        Toolbar t;
        // The export needs a result to get as far as writing. Without this answer it would end
        // silently and only the save would leave a status.
        t.applyAnswer();
        const auto before = matchCalls(*t.service).size();
        t.pickers.log.answer = missingFolderPath("pair.vrhm");
        t.button("SaveVrhmButton")->click();
        t.pickers.log.answer = missingFolderPath("summary.pdf");
        t.button("ExportPdfButton")->click();
        QCOMPARE(t.statuses.size(), 2);
        QVERIFY2(t.statuses.at(0).startsWith(QStringLiteral("Error: ")), qPrintable(t.statuses.at(0)));
        QVERIFY2(t.statuses.at(1).startsWith(QStringLiteral("Export failed: ")), qPrintable(t.statuses.at(1)));
        QCOMPARE(matchCalls(*t.service).size(), before);
        QVERIFY(t.vm.kutaResult());
    }

    void printIsEnabledAndAsksForTheMarriageSelection() {
        Toolbar t;
        QVERIFY(t.toolbar.printButton()->isEnabled());
        t.toolbar.printClick();
        QCOMPARE(t.printRequests.size(), 1);
        // The expected value is wrapped in an optional because QCOMPARE wants the same type on
        // both sides.
        QCOMPARE(t.printRequests.at(0).module, std::optional(AppModule::Marriage));
        QVERIFY(!t.printRequests.at(0).tab);
    }

    void theDivisionFollowsTheWorkspaceBothWays() {
        Toolbar t;
        QComboBox* box = t.toolbar.divisionBox();
        QCOMPARE(box->count(), 6);
        box->setCurrentIndex(1);
        QCOMPARE(t.vm.selectedChartDivisionIndex(), 1);
        // A different index from the one set through the box, so the last check cannot pass on
        // what the first step left.
        t.vm.setSelectedChartDivisionIndex(5);
        QCOMPARE(box->currentIndex(), 5);
    }

    void aLanguageSwitchRelabelsTheSameControls() {
        Toolbar t;
        QPushButton* open = t.button("OpenVrhmButton");
        QPushButton* importGirl = t.button("ImportGirlButton");
        const QString englishImport = importGirl->text();
        QCOMPARE(t.toolbar.divisionBox()->itemText(1), QStringLiteral("Navamsa (D-9)"));
        LocalizationService::apply(QStringLiteral("si-LK"));
        // The same pointer after the switch shows that the button was relabelled and not replaced.
        QCOMPARE(t.button("ImportGirlButton"), importGirl);
        QCOMPARE(importGirl->text(), LocalizationService::getString(QStringLiteral("NvString.Marriage.ImportGirl")));
        // If the lookup still gave the English text, the comparison above would pass, so the text
        // must also differ.
        QVERIFY(importGirl->text() != englishImport);
        QCOMPARE(t.toolbar.divisionBox()->itemText(0),
                 LocalizationService::getString(QStringLiteral("NvString.Option.Divisional.Rashi")));
        QVERIFY(t.toolbar.divisionBox()->itemText(0) != QStringLiteral("Rashi"));
        QCOMPARE(t.toolbar.divisionBox()->count(), 6);
        QCOMPARE(open->text(), LocalizationService::getString(QStringLiteral("NvString.Marriage.OpenVrhm")));
    }

    void theAmpersandOfTheDialogButtonShows() {
        Toolbar t;
        // Qt reads a single ampersand in a button text as a shortcut mark; the doubled one is
        // drawn as one.
        QCOMPARE(t.button("EditDualBirthDataButton")->text(), QStringLiteral("Bride && Groom Birth Data"));
    }
};

NV_TEST_CLASS(MarriageToolbarTest)
#include "MarriageToolbarTest.moc"
