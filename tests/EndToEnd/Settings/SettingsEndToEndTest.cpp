#include "DevServerFixture.h"
#include "NvTest.h"
#include "SettingsFolder.h"

#include "Services/Calculation/Boundary/CalculationBoundary.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Shell/CalcEdition.h"
#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/MainWindowViewModel.h"
#include "Views/MainWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QMenu>
#include <QPushButton>

using namespace nv;

namespace {

// An upper limit: the waits poll and go on as soon as their condition holds.
constexpr int serverWaitMs = 20000;

// Matches entries by their nvKey property, not their caption, so the language shown does not
// matter. Gives null if no entry matches, which the caller checks.
QAction* optionsSettings(ui::MainWindow& window) {
    for (QAction* menu : window.moreMenu()->actions())
        if (menu->property("nvKey").toString() == QLatin1String("NvString.Menu.Options"))
            for (QAction* item : menu->menu()->actions())
                if (item->property("nvKey").toString() == QLatin1String("NvString.Menu.Settings"))
                    return item;
    return nullptr;
}

} // namespace

/// Settings applied in the settings window reach the chart on screen and the status bar, through the
/// program's own gateway to the stand-in server that ctest starts.
class SettingsEndToEndTest : public QObject {
    Q_OBJECT
    test::SettingsFolder m_folder;

private slots:
    void initTestCase() {
        QVERIFY2(test::pointAtDevServer(), "the devserver fixture is not running");
        m_folder.renew();
        CalcEdition::configure();
        LocalizationService::apply(QStringLiteral("en"));
        ui::UiThemeManager::apply(qApp, QStringLiteral("nv-dark"), 1.0);
    }

    void applyRecalculatesTheChartAndNamesTheNewHouseSystem() {
        ui::MainWindowViewModel vm;
        ui::MainWindow window(m_folder.file(QStringLiteral("window-state.json")));
        window.setViewModel(&vm);
        window.show();
        QTRY_VERIFY_WITH_TIMEOUT(CalculationBoundary::natalResult() != nullptr, serverWaitMs);
        const auto before = CalculationBoundary::natalResult();
        const QString request = CalculationBoundary::currentChart().request->toString();
        // Without this starting point, the later check for Placidus could pass with nothing
        // changed.
        QVERIFY2(vm.runtimeConfigurationSummary().contains(QStringLiteral("Porphyrius (Sripathi)")),
                 qPrintable(vm.runtimeConfigurationSummary()));

        // Must be set before the trigger below. A failed check in here returns from the lambda
        // only, not from the test.
        window.setDialogRunner([](QDialog& dialog) {
            auto* bhava = dialog.findChild<QComboBox*>(QStringLiteral("BhavaSystemComboBox"));
            QVERIFY(bhava);
            // findText gives -1 for a missing name, which would clear the selection.
            bhava->setCurrentIndex(bhava->findText(QStringLiteral("Placidus")));
            dialog.findChild<QPushButton*>(QStringLiteral("ApplyButton"))->click();
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
        });
        QAction* settings = optionsSettings(window);
        QVERIFY(settings && settings->isEnabled());
        settings->trigger();

        // Checked without waiting, so the summary must be up to date once trigger() returns; the
        // new result is polled for.
        QVERIFY2(vm.runtimeConfigurationSummary().contains(QStringLiteral("Placidus")),
                 qPrintable(vm.runtimeConfigurationSummary()));
        QTRY_VERIFY_WITH_TIMEOUT(CalculationBoundary::natalResult() != before, serverWaitMs);
        // The same chart, calculated again with the new settings.
        QCOMPARE(CalculationBoundary::currentChart().request->toString(), request);
    }
};

NV_TEST_CLASS(SettingsEndToEndTest)
#include "SettingsEndToEndTest.moc"
