/*
 * Checks how the settings window behaves when the language changes while it is open: captions take
 * the new language, while the lists keep the texts they had at the opening. Each test starts from
 * a renewed settings folder in English, opens the window through the fixture, switches to si-LK
 * and reads the same window again. The language is shared by the whole process, so it is put back
 * after each test.
 */
#include "SettingsWindowFixture.h"

#include <QCheckBox>

using namespace nv;
using namespace nv::test;

namespace {

/// The widget of `tab` whose text reads `english`.
QWidget* captioned(const QWidget& window, const char* tab, const QString& english) {
    // An unknown tab name ends the run through qFatal in child(), whereas an unknown caption only
    // gives null. The tests rely on that null, both to fail on a missing caption and to show that
    // an English one is gone.
    for (QWidget* w : child<QWidget>(window, tab)->findChildren<QWidget*>()) {
        // Other widgets, such as push buttons and line edits, also have a "text" property, so the
        // class is tested as well as the text.
        const QVariant text = w->property("text");
        if ((qobject_cast<QLabel*>(w) || qobject_cast<QCheckBox*>(w)) && text.toString() == english)
            return w;
    }
    return nullptr;
}

} // namespace

class SettingsTabsLanguageTest : public QObject {
    Q_OBJECT
    SettingsFolder m_folder;

private slots:
    void init() {
        m_folder.renew();
        startInEnglishAtNight();
    }
    void cleanup() { LocalizationService::apply(QStringLiteral("en")); }

    void aLanguageSwitchRelabelsEveryTabButKeepsItsLists() {
        // Visits every tab, so the controls of tabs that are made when first opened can be found
        // below.
        auto window = openSettingsWindow();
        const std::pair<const char*, QString> captions[] = {
            {"LocationTimeSettingsTab", QStringLiteral("Tath Kala latitude")},
            {"LocationTimeSettingsTab", QStringLiteral("Sunrise definition")},
            {"DisplayChartsSettingsTab", QStringLiteral("Show Upagraha")},
            {"PrintExportSettingsTab", QStringLiteral("Printed planet names")},
            {"DivisionalPrintSettingsTab", QStringLiteral("Printed varga chart slots")},
            {"DivisionalPrintSettingsTab", QStringLiteral("D-chart")},
            {"DisplayChartsSettingsTab", QStringLiteral("Line Color")},
            {"DisplayChartsSettingsTab", QStringLiteral("Fonts & Colors")},
            {"PrintExportSettingsTab", QStringLiteral("General Print Settings")},
            {"PrintExportSettingsTab", QStringLiteral("Sun")},
            {"DivisionalPrintSettingsTab", QStringLiteral("Print slot 1")},
        };
        // The widgets are looked up while the window is still English, because afterwards their
        // English caption no longer finds them. This needs the switch to relabel the existing
        // widgets; tabs built anew would leave these pointers dangling.
        QList<QWidget*> relabelled;
        for (const auto& [tab, english] : captions) {
            relabelled << captioned(*window, tab, english);
            QVERIFY2(relabelled.last(), qPrintable(english));
        }
        const char* const lists[] = {"SunriseDefinitionComboBox", "DefaultChartStyleComboBox",
                                     "FooterModeComboBox", "DasaPrintMethodComboBox",
                                     "DivisionalPrintSlotComboBox"};
        QStringList listTexts;
        for (const char* list : lists)
            listTexts << comboBox(*window, list)->currentText();

        LocalizationService::apply(QStringLiteral("si-LK"));
        // Entry i of `relabelled` belongs to entry i of `captions`, as both were filled in the
        // same order.
        for (int i = 0; i < relabelled.size(); ++i)
            QVERIFY2(relabelled[i]->property("text").toString() != captions[i].second,
                     qPrintable(captions[i].second));
        for (int i = 0; i < listTexts.size(); ++i)
            QCOMPARE(comboBox(*window, lists[i])->currentText(), listTexts[i]);

        // A window opened after the switch builds its list in the new language. Without this check
        // the unchanged texts above could simply mean that the list has no translation.
        auto sinhala = openSettingsWindow();
        QVERIFY(comboBox(*sinhala, "DivisionalPrintSlotComboBox")->currentText() != listTexts.last());
    }

    void aTabOpenedLaterShowsTheWorkingCopyAndListsOfTheOpening() {
        HoroscopeSettings stored;
        stored.printExport.footerMode = 1;
        SettingsFolder::store(stored);
        // With `false` the later tabs stay unvisited, so the tab at index 4 is first opened after
        // both the reset and the language switch.
        auto window = openSettingsWindow(false);
        click(*window, "ResetAllButton");
        LocalizationService::apply(QStringLiteral("si-LK"));
        window->tabs()->setCurrentIndex(4);
        // The tab is made after the switch, yet its list still reads English, while the captions
        // checked next do not.
        QCOMPARE(comboBox(*window, "FooterModeComboBox")->currentText(),
                 QStringLiteral("KP chart and planet positions"));
        QVERIFY(!captioned(*window, "PrintExportSettingsTab", QStringLiteral("General Print Settings")));
        QVERIFY(!captioned(*window, "PrintExportSettingsTab", QStringLiteral("Printed planet names")));
        // A choice in the late tab must reach the same view model that the window opened with.
        comboBox(*window, "FooterModeComboBox")->setCurrentIndex(2);
        QCOMPARE(window->viewModel()->settings().printExport.footerMode, 2);
    }
};

NV_TEST_CLASS(SettingsTabsLanguageTest)
#include "SettingsTabsLanguageTest.moc"
