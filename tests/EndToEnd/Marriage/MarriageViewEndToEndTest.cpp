/*
 * Shows the marriage workspace in a real main window and checks what the first answer of the
 * development server puts on it: charts, scores, family cards and tradition chips. initTestCase
 * makes a remote calculation service current for the application, and the window's view model
 * fills itself through it once the module is activated. The test waits for that answer, then reads
 * widgets by their object names, so renaming one breaks a lookup here. With NV_MARRIAGE_SCREENS
 * set it goes on to save pictures of the pages.
 */
#include "DevServerFixture.h"
#include "NvTest.h"

#include "Controls/Horoscope/NatalChartControl.h"
#include "Services/Calculation/Api/AccountTokenStore.h"
#include "Services/Calculation/Api/CalcServices.h"
#include "Services/Calculation/Api/RemoteCalcService.h"
#include "Services/Calculation/Http/QtHttpTransport.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Shell/BuildMetadata.h"
#include "Services/Shell/CalcEdition.h"
#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/MainWindowViewModel.h"
#include "ViewModels/Marriage/MarriageWorkspaceViewModel.h"
#include "Views/Controls/ElidedLabel.h"
#include "Views/Controls/LeftTabBar.h"
#include "Views/MainWindow.h"
#include "Views/Marriage/KutaFamilyCard.h"
#include "Views/Marriage/MarriageWorkspaceView.h"

#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QScopeGuard>
#include <QTabWidget>

using namespace nv;
using nv::ui::MarriageWorkspaceView;
using nv::ui::MarriageWorkspaceViewModel;

namespace {

constexpr int serverWaitMs = 20000;

// Returns an empty string for a missing label as well as for an empty one. The unnamed namespace
// keeps this helper local, so other test sources can define one of the same name.
QString labelText(const QWidget& root, const char* name) {
    const auto* label = root.findChild<QLabel*>(QString::fromLatin1(name));
    return label ? label->text() : QString();
}

// Expects each chip to be a QFrame named traditionChip whose last label carries the text. A chip
// needs at least one label, because last() must not be called on an empty list.
QStringList chipTexts(const MarriageWorkspaceView& view) {
    QStringList texts;
    for (const QFrame* chip : view.findChildren<QFrame*>(QStringLiteral("traditionChip")))
        texts << chip->findChildren<QLabel*>().last()->text();
    return texts;
}

} // namespace

/// The marriage workspace of the main window, filled by the stand-in server's answer.
class MarriageViewEndToEndTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY2(test::pointAtDevServer(), "the devserver fixture is not running");
        const CalcEdition::Clients clients = CalcEdition::build(
            BuildMetadata::program(), [] { return std::make_shared<QtHttpTransport>(); },
            AccountTokenStore::makeDefault());
        // The service is handed over without a recorder, since this test looks at the window only
        // and counts no requests.
        CalcServices::setCurrent(std::make_shared<RemoteCalcService>(clients.calculationHttp));
        LocalizationService::apply(QStringLiteral("en"));
        ui::UiThemeManager::apply(qApp, QStringLiteral("nv-dark"), 1.0);
    }

    void cleanupTestCase() { CalcServices::setCurrent(nullptr); }

    void theWindowShowsTheFirstMatch() {
        // Declared before the shell and the window, so language and theme go back to their
        // defaults after both are gone, also on an early return.
        const auto restore = qScopeGuard([] {
            LocalizationService::apply(QStringLiteral("en"));
            ui::UiThemeManager::apply(qApp, QStringLiteral("nv-dark"), 1.0);
        });
        ui::MainWindowViewModel shell;
        ui::MainWindow window(QDir(test::scratchFolder()).filePath(QStringLiteral("window-state.json")));
        window.setViewModel(&shell);
        window.show();
        window.resize(1440, 940);
        shell.setActiveModule(AppModule::Marriage);
        auto* vm = qobject_cast<MarriageWorkspaceViewModel*>(window.resource(QStringLiteral("MarriageVm")));
        auto* view = window.findChild<MarriageWorkspaceView*>();
        QVERIFY(vm && view);
        QVERIFY(view->isVisible());
        // Needs a result and an idle view model together: being idle could also mean that nothing
        // was asked yet, and a result alone could be followed by a newer request.
        QTRY_VERIFY_WITH_TIMEOUT(vm->kutaResult().has_value() && !vm->isCalculating(), serverWaitMs);

        for (const char* card : {"GirlCard", "BoyCard"}) {
            auto* chart = view->findChild<QFrame*>(QString::fromLatin1(card))->findChild<ui::NatalChartControl*>();
            QVERIFY2(chart->isVisible(), card);
        }
        QCOMPARE(vm->girlHouses().size(), 12);
        QCOMPARE(vm->boyHouses().size(), 12);
        // An empty text fails, and so does a label that can't be found; the message names the
        // score concerned.
        for (const char* score : {"VisiSl", "VisiIn", "DasaSl", "DasaIn", "AshtaSl", "AshtaIn"})
            QVERIFY2(!labelText(*view, score).isEmpty(), score);
        QVERIFY(labelText(*view, "VisiSl").endsWith(QLatin1Char('%')));
        QVERIFY(labelText(*view, "AshtaSl").endsWith(QStringLiteral(" / 36")));
        QVERIFY(!view->familyCards().isEmpty());

        // The Sri Lankan variants are among the rows once all are shown, beside the Indian ones.
        vm->setShowAllVariants(true);
        // No wait stands between the switch and this reading, so the view has to rebuild its rows
        // at once.
        const QStringList chips = chipTexts(*view);
        QVERIFY2(chips.contains(QStringLiteral("Sri Lankan")), qPrintable(chips.join(',')));
        QVERIFY2(chips.contains(QStringLiteral("Indian")), qPrintable(chips.join(',')));
        vm->setShowAllVariants(false);

        const auto* status = window.findChild<ui::ElidedLabel*>(QStringLiteral("StatusBarMessage"));
        // The searched word is English, so this check belongs before the language loop below.
        QVERIFY(!status || !status->text().contains(QStringLiteral("failed"), Qt::CaseInsensitive));

        // NV_MARRIAGE_SCREENS names a folder: every tab and sub-tab in both languages and two themes.
        const QString folder = qEnvironmentVariable("NV_MARRIAGE_SCREENS");
        if (folder.isEmpty())
            return;
        QDir().mkpath(folder);
        for (const char* language : {"en", "si-LK"}) {
            LocalizationService::apply(QString::fromLatin1(language));
            QTRY_VERIFY_WITH_TIMEOUT(!vm->isCalculating(), serverWaitMs);
            for (const char* theme : {"nv-dark", "nv-light"}) {
                ui::UiThemeManager::apply(qApp, QString::fromLatin1(theme), 1.0);
                const char* pages[] = {"matching-porondam", "matching-kuja", "planets-dasa", "sudarshana",
                                       "bhava"};
                for (int page = 0; page < 5; ++page) {
                    // Page 1 gives tab 0 with sub-tab 1, page 2 gives tab 1 and page 4 gives tab
                    // 3. Five pages in two themes and two languages make 20 pictures.
                    view->tabs()->setCurrentIndex(page < 2 ? 0 : page - 1);
                    if (page < 2)
                        view->subTabs()->setCurrentIndex(page);
                    // Lets the tab change and the new theme reach layout and painting before the
                    // window is grabbed.
                    QApplication::processEvents();
                    const QString name = QStringLiteral("marriage-%1-%2-%3.png")
                                             .arg(QString::fromLatin1(pages[page]), QString::fromLatin1(theme),
                                                  QString::fromLatin1(language));
                    // The names equal those that MarriageEndToEndTest gives its window pictures,
                    // so with the same folder the later run overwrites the earlier one.
                    QVERIFY(window.grab().save(QDir(folder).filePath(name)));
                }
            }
        }
    }
};

NV_TEST_CLASS(MarriageViewEndToEndTest)
#include "MarriageViewEndToEndTest.moc"
