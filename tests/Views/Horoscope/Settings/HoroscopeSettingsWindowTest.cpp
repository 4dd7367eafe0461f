/*
 * Checks the settings window as a whole: its size and tabs, whether texts fit in two languages and
 * at larger text, how a picked theme ends, import and export, a save that fails, the full reset
 * and the way in from the main window. Language, theme and the file pickers belong to the whole
 * program, so init sets them afresh before each test along with the settings folder. Tests act
 * through the widgets, then look at the view model for edits in progress and at the files for what
 * was really saved. Layout checks have to let the event loop run first, as sizes settle after a
 * resize or a page change.
 */
#include "SettingsMessages.h"
#include "SettingsWindowFixture.h"

#include "Models/Messages/UpdateStatusBarMessage.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Localization/UiPreferencesStore.h"
#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/MainWindowViewModel.h"
#include "Views/Controls/WholeTextWidth.h"
#include "Views/MainWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QMenu>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QTimer>

using namespace nv;
using namespace nv::test;
using nv::ui::HoroscopeSettingsWindow;
using nv::ui::UiThemeManager;

// Unlike the classes for single pages, this one sets language and theme before each test, so its
// tests may leave either changed.
class HoroscopeSettingsWindowTest : public QObject {
    Q_OBJECT
    SettingsFolder m_folder;

private slots:
    void init() {
        m_folder.renew();
        // Each test starts as the program does; some change the theme.
        startInEnglishAtNight();
        // With no path to give, the pickers behave as if the user had cancelled. A test that needs
        // a file sets its own answer, and this line stops that answer from reaching the next test.
        pickersAnswer(std::nullopt);
    }
    // Runs once after the last test, so the program-wide file dialog instance does not outlast
    // this class.
    void cleanupTestCase() { ui::FileDialogs::setInstance(nullptr); }

    void theWindowHasItsTabsSizeAndFooter() {
        auto window = openSettingsWindow();
        QCOMPARE(window->windowTitle(), QStringLiteral("Horoscope Settings"));
        // As high as designed; as wide as its pages' texts need, from the designed width up to the screen's.
        QCOMPARE(window->height(), 640);
        // The exact width depends on the fonts and texts, so it gets a lower and an upper bound
        // while the height is fixed.
        QVERIFY(window->width() >= 820);
        QVERIFY(window->frameGeometry().width() <= window->screen()->availableGeometry().width());
        // Asks for less than the window allows; it must stop at its minimum of 760 by 560.
        window->resize(500, 400);
        QCOMPARE(window->size(), QSize(760, 560));
        QStringList headers;
        // Reading the tabs in order pins their positions as well as their names, and other tests
        // here rely on them: index 1 is Ayanamsa, index 3 is Location & Time.
        for (int i = 0; i < window->tabs()->count(); ++i)
            headers << window->tabs()->tabText(i);
        QCOMPARE(headers, (QStringList{"Calculations", "Ayanamsa", "Display & Charts", "Location & Time",
                                       "Print & Export", "Profile Text", "Divisional Print", "Appearance"}));
        QCOMPARE(child<QPushButton>(*window, "ResetAllButton")->text(), QStringLiteral("Reset All Settings"));
        QCOMPARE(footerStatus(*window), QStringLiteral("Stored at ") + m_folder.settingsPath());
        // Equal cache keys mean the very same icon as the program's, not just one that looks like
        // it.
        QCOMPARE(window->windowIcon().cacheKey(), QGuiApplication::windowIcon().cacheKey());
    }

    /// The window opened in the data row's language and text size.
    static std::unique_ptr<ui::HoroscopeSettingsWindow> openInTheRowsLook() {
        // QFETCH reads the current data row by column name, so it works in a helper too, provided
        // the test calling it has columns named language and textSize.
        QFETCH(QString, language);
        QFETCH(double, textSize);
        // Language and text size are in place before the window is made, because list rows are
        // filled then and do not follow a later switch.
        LocalizationService::apply(language);
        UiThemeManager::apply(qApp, QStringLiteral("nv-dark"), textSize);
        return openSettingsWindow(false);
    }

    // The larger text is tried in Sinhala only; the test that follows runs at the window's minimum
    // size.
    void footerButtonsShowTheirLabelsWhole_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<double>("textSize");
        QTest::newRow("English") << QStringLiteral("en") << 1.0;
        QTest::newRow("Sinhala") << QStringLiteral("si-LK") << 1.0;
        QTest::newRow("Sinhala, larger text") << QStringLiteral("si-LK") << 1.3;
    }
    void footerButtonsShowTheirLabelsWhole() {
        auto window = openInTheRowsLook();
        // The minimum size is the tightest case for the footer; if the labels fit here, a wider
        // window gives them more room.
        window->resize(window->minimumSize());
        const auto* footer = child<QWidget>(*window, "SettingsFooter");
        // A resize may arrive later than the call, so this runs the event loop until the size is
        // right or the time is up.
        QTRY_COMPARE(window->size(), window->minimumSize());
        QApplication::processEvents();
        for (const char* name : {"ImportButton", "ExportButton", "ResetAllButton", "CancelButton", "ApplyButton"}) {
            const auto* button = child<QPushButton>(*window, name);
            // The size hint is the width a button needs for its label, so anything narrower would
            // cut the text. The message gives both numbers.
            QVERIFY2(button->width() >= button->sizeHint().width(),
                     qPrintable(QStringLiteral("%1: %2 < %3").arg(button->text()).arg(button->width()).arg(
                         button->sizeHint().width())));
            // A button can be wide enough and still run over the edge: at x 700 and 80 wide it
            // ends at 780, outside a footer of 760. mapTo turns its corner into footer
            // coordinates, whatever widgets lie between.
            QVERIFY2(footer->rect().contains(QRect(button->mapTo(footer, QPoint()), button->size())),
                     qPrintable(button->text()));
        }
    }

    void everyPageShowsItsListsAndBoxesWhole_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<double>("textSize");
        QTest::newRow("English") << QStringLiteral("en") << 1.0;
        QTest::newRow("English, larger text") << QStringLiteral("en") << 1.3;
        QTest::newRow("Sinhala") << QStringLiteral("si-LK") << 1.0;
        // More than this screen's width for its longest rows beside their labels: they stand under them.
        QTest::newRow("Sinhala, larger text") << QStringLiteral("si-LK") << 1.3;
    }
    // Walks through the tabs and measures the text of each visible list and line edit against the
    // room it has. Misfits are gathered and reported together, so one run names them all.
    void everyPageShowsItsListsAndBoxesWhole() {
        auto window = openInTheRowsLook();
        QStringList cut;
        for (int i = 0; i < window->tabs()->count(); ++i) {
            // A page has to be in front before it is measured, since a page may be made and laid
            // out only when first shown.
            window->tabs()->setCurrentIndex(i);
            // The window widens a moment after the page shows.
            for (int pass = 0; pass < 5; ++pass)
                QApplication::processEvents();
            QWidget* page = window->tabs()->widget(i);
            for (const QComboBox* box : page->findChildren<QComboBox*>()) {
                // isVisibleTo leaves out widgets hidden on the page itself, and an empty list has
                // no text to cut.
                if (!box->isVisibleTo(page) || box->currentText().isEmpty())
                    continue;
                QStyleOptionComboBox option;
                // Copies the list's size, font and state into the option, from which the style can
                // work out the part left for text without the frame and the arrow.
                option.initFrom(box);
                const QRect field =
                    box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
                // A text 200 px wide in a field of 180 px is reported; one that fits exactly
                // passes.
                if (box->fontMetrics().horizontalAdvance(box->currentText()) > field.width())
                    cut << QStringLiteral("%1 \"%2\" in %3 px").arg(box->objectName(), box->currentText()).arg(field.width());
            }
            for (const QLineEdit* edit : page->findChildren<QLineEdit*>()) {
                // The line edit inside an editable list is skipped here, because the loop above
                // has already measured it as part of its list.
                if (!edit->isVisibleTo(page) || qobject_cast<const QComboBox*>(edit->parentWidget()))
                    continue;
                // Holds back 8 px of the inner width, so a text of 100 px needs contents at least
                // 108 px wide.
                if (edit->fontMetrics().horizontalAdvance(edit->text()) > edit->contentsRect().width() - 8)
                    cut << QStringLiteral("%1 \"%2\" in %3 px").arg(edit->objectName(), edit->text()).arg(edit->width());
            }
        }
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
        // Growing to fit the pages must not push the window past the screen, frame included.
        QVERIFY(window->frameGeometry().width() <= window->screen()->availableGeometry().width());
    }

    // The last two columns give the window's width and whether the list must then stand under its
    // label. 760 is the narrowest the window goes; the long list has to move there in English, and
    // already at 1000 in Sinhala with larger text.
    void onANarrowWindowFieldsStandUnderTheirLabelsWhole_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<double>("textSize");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("labelKey");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("under");
        QTest::newRow("English, a short list: beside")
            << QStringLiteral("en") << 1.0 << QStringLiteral("YoginiDasaGrahaComboBox")
            << QStringLiteral("NvString.Settings.Field.YoginiDasaGraha") << 1000 << false;
        QTest::newRow("English, a long list on the narrowest window: under")
            << QStringLiteral("en") << 1.0 << QStringLiteral("ArudhaExceptionComboBox")
            << QStringLiteral("NvString.Settings.Field.ArudhaException") << 760 << true;
        QTest::newRow("Sinhala, larger text, a long list: under")
            << QStringLiteral("si-LK") << 1.3 << QStringLiteral("ArudhaExceptionComboBox")
            << QStringLiteral("NvString.Settings.Field.ArudhaException") << 1000 << true;
    }
    void onANarrowWindowFieldsStandUnderTheirLabelsWhole() {
        QFETCH(QString, list);
        QFETCH(QString, labelKey);
        QFETCH(int, width);
        QFETCH(bool, under);
        auto window = openInTheRowsLook();
        window->resize(width, window->height());
        QTRY_COMPARE(window->width(), width);
        QApplication::processEvents();
        const auto* box = comboBox(*window, qPrintable(list));
        const auto* page = box->parentWidget();
        const QLabel* label = nullptr;
        // The label is found by its text in the current language, so the lookup has to come after
        // openInTheRowsLook has applied that language.
        for (const QLabel* candidate : page->findChildren<QLabel*>())
            if (candidate->text() == LocalizationService::getString(labelKey))
                label = candidate;
        // Without a match the pointer is still null, and the next comparison would read through
        // it.
        QVERIFY(label);
        // QRect's bottom is the last row inside, so a label at y 10 with height 20 ends at 29. A
        // list at y 30 counts as under it, one at y 8 as beside it.
        QCOMPARE(box->y() >= label->geometry().bottom(), under);
        // Wherever the list stands, it must be wide enough for its whole text.
        QVERIFY2(box->width() >= ui::WholeTextWidth::comboBox(box),
                 qPrintable(QStringLiteral("%1 < %2").arg(box->width()).arg(ui::WholeTextWidth::comboBox(box))));

        // The steppers of a row too long for the page keep their buttons clear of their values; the page
        // scrolls sideways instead.
        window->tabs()->setCurrentIndex(3); // Location & Time, made when first shown
        QApplication::processEvents();
        // Proves that the page's steppers now exist; without it the loop below could pass having
        // measured none of them.
        QVERIFY(window->findChild<ui::NumericStepper*>(QStringLiteral("LatitudeDegreesStepper")));
        for (const auto* stepper : window->findChildren<ui::NumericStepper*>()) {
            // Steppers on the other pages are skipped, as their positions may not have been laid
            // out for this width.
            if (!stepper->isVisible())
                continue;
            const auto* decrease = child<QWidget>(*stepper, "BtnDecrease");
            const auto* value = child<QWidget>(*stepper, "TxtValue");
            const auto* increase = child<QWidget>(*stepper, "BtnIncrease");
            // The three parts must follow each other from left to right without touching, and the
            // last must end inside its parent. With a parent 100 px wide, right may be at most 99.
            QVERIFY2(decrease->geometry().right() < value->geometry().left() &&
                         value->geometry().right() < increase->geometry().left() &&
                         increase->geometry().right() < increase->parentWidget()->width(),
                     qPrintable(stepper->objectName()));
        }
    }

    void theAyanamsaEditorFollowsTheMethod_data() {
        QTest::addColumn<QString>("section");
        QTest::addColumn<int>("method");
        QTest::addColumn<bool>("offsetEnabled");
        QTest::addColumn<bool>("signShown");
        for (const char* section : {"Standard", "Kp"}) {
            // Method 7 is the one that enables the offset. The sign is hidden for 2, 6 and 8 and
            // shown for the rest, including -1, where no method is chosen.
            const struct {
                int method;
                bool offset;
                bool sign;
            } rows[] = {{-1, false, true}, {0, false, true}, {1, false, true},  {2, false, false},
                        {6, false, false}, {7, true, true},  {8, false, false}, {9, false, true}};
            for (const auto& row : rows)
                QTest::addRow("%s method %d", section, row.method)
                    << QString::fromLatin1(section) << row.method << row.offset << row.sign;
        }
    }
    void theAyanamsaEditorFollowsTheMethod() {
        QFETCH(QString, section);
        QFETCH(int, method);
        QFETCH(bool, offsetEnabled);
        QFETCH(bool, signShown);
        auto window = openSettingsWindow();
        // Joins the row's section to a widget's ending, so "Kp" and "SignLabel" give
        // "KpSignLabel".
        const auto named = [&](const char* part) { return (section + QLatin1String(part)).toLatin1(); };
        // Start from the custom method so that every row is a change.
        comboBox(*window, named("MethodComboBox"))->setCurrentIndex(7);
        comboBox(*window, named("MethodComboBox"))->setCurrentIndex(method);
        QCOMPARE(child<QWidget>(*window, named("CustomOffsetGrid"))->isEnabled(), offsetEnabled);
        // The two parts react differently: the offset grid is greyed out but keeps its place,
        // while the sign's label and list disappear.
        QVERIFY(!child<QWidget>(*window, named("CustomOffsetGrid"))->isHidden());
        QCOMPARE(!child<QLabel>(*window, named("SignLabel"))->isHidden(), signShown);
        QCOMPARE(!comboBox(*window, named("SignComboBox"))->isHidden(), signShown);
    }

    void pickingATheme_data() {
        QTest::addColumn<QString>("ending");
        QTest::newRow("cancel") << "cancel";
        QTest::newRow("apply") << "apply";
        QTest::newRow("window frame") << "frame";
    }
    // Picking a theme shows it at once in the whole program, before anything is saved. The three
    // endings differ in what becomes of it: Cancel takes it back, Apply writes it, and closing by
    // the frame leaves it in use but unwritten.
    void pickingATheme() {
        QFETCH(QString, ending);
        auto window = openSettingsWindow();
        QComboBox* themes = comboBox(*window, "ThemeComboBox");
        QCOMPARE(themes->currentText(), QStringLiteral("Night"));
        QCOMPARE(themes->count(), 4);
        themes->setCurrentIndex(themes->findText(QStringLiteral("Day")));
        QCOMPARE(UiThemeManager::current().id, QStringLiteral("nv-light"));
        const ColorFontSettings& colors = window->viewModel()->settings().displayCharts.colorsAndFonts;
        // The chart's text colour moves with the theme, to the light theme's ink, in the settings
        // being edited.
        QCOMPARE(colors.textColor, std::optional<QString>("#1B1B1F"));

        const QString preferences = UiPreferencesStore::getPreferencesPath();
        if (ending == QLatin1String("cancel")) {
            click(*window, "CancelButton");
            QCOMPARE(window->result(), int(QDialog::Rejected));
            // Cancel must undo both halves, the program's theme and the colour that changed with
            // it, and must write no preferences file.
            QCOMPARE(UiThemeManager::current().id, QStringLiteral("nv-dark"));
            QCOMPARE(window->viewModel()->settings().displayCharts.colorsAndFonts.textColor,
                     std::optional<QString>("#000000"));
            QVERIFY(!QFileInfo::exists(preferences));
        } else if (ending == QLatin1String("apply")) {
            click(*window, "ApplyButton");
            QCOMPARE(window->result(), int(QDialog::Accepted));
            // Apply writes to two places: the theme goes to the preferences file and the chart
            // colours go to the settings store.
            QVERIFY(SettingsFolder::read(preferences).contains(R"("Theme": "nv-light")"));
            // A new store reads the saved settings, so this does not merely repeat what the view
            // model holds.
            QCOMPARE(HoroscopeSettingsStore().load().displayCharts.colorsAndFonts.textColor,
                     std::optional<QString>("#1B1B1F"));
        } else {
            // Escape is the frame's close: no Apply, no Cancel.
            QTest::keyClick(window.get(), Qt::Key_Escape);
            QVERIFY(!window->isVisible());
            // The theme stays on although neither file was written; init brings nv-dark back for
            // the next test.
            QCOMPARE(UiThemeManager::current().id, QStringLiteral("nv-light"));
            QVERIFY(!QFileInfo::exists(preferences));
            QVERIFY(!QFileInfo::exists(m_folder.settingsPath()));
        }
    }

    // Two ways to fail: text that breaks off halfway, and "null", which is valid JSON but holds no
    // settings. An empty message means that the wording is the JSON reader's and is not compared
    // word for word.
    void failedImports_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        QTest::newRow("not JSON") << QByteArray("{ \"Calculation\": ") << QString();
        QTest::newRow("null") << QByteArray("null")
                              << "The file '%1' does not contain valid Horoscope settings JSON.";
    }
    void failedImports() {
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        const QString path = m_folder.file(QStringLiteral("chosen.json"));
        QVERIFY(SettingsFolder::write(path, content));
        auto window = openSettingsWindow();
        // An edit that has not been saved. A failed import must leave it alone, so the settings
        // may be replaced only after the file has been read in full.
        window->viewModel()->settings().calculation.bhavaSystemId = 6;
        pickersAnswer(path);
        click(*window, "ImportButton");
        const QString status = footerStatus(*window);
        QVERIFY2(status.startsWith(QStringLiteral("Import failed: ")), qPrintable(status));
        if (message.isEmpty()) {
            // The reader's own words, which say where the text broke off.
            QVERIFY2(status.size() > QStringLiteral("Import failed: ").size() + 5, qPrintable(status));
        } else {
            QCOMPARE(status, QStringLiteral("Import failed: ") + message.arg(path));
        }
        QCOMPARE(window->viewModel()->settings().calculation.bhavaSystemId, 6);
        QVERIFY(window->isVisible());
    }

    // Goes through cancelled and blank answers for both buttons. No answer is silent for both; a
    // blank path is silent for export but gives a message for import.
    void aCancelledPickerChangesNothing() {
        auto window = openSettingsWindow();
        window->viewModel()->settings().calculation.bhavaSystemId = 6;
        const QString status = footerStatus(*window);
        click(*window, "ImportButton");
        click(*window, "ExportButton");
        // Two spaces stand for a picker that returned something which is not a path.
        pickersAnswer(QStringLiteral("  "));
        click(*window, "ExportButton");
        QCOMPARE(footerStatus(*window), status);
        click(*window, "ImportButton");
        QCOMPARE(footerStatus(*window),
                 QStringLiteral("The selected settings file is not available as a local path."));
        QCOMPARE(window->viewModel()->settings().calculation.bhavaSystemId, 6);
    }

    void exportAndImportThroughThePickers() {
        const QString path = m_folder.file(QStringLiteral("picked/horoscope-settings.json"));
        auto window = openSettingsWindow();
        // Set in memory and never applied, so the exported file must be made from the window's
        // current settings and not from the stored ones.
        window->viewModel()->settings().calculation.bhavaSystemId = 6;
        pickersAnswer(path);
        click(*window, "ExportButton");
        QCOMPARE(footerStatus(*window), QStringLiteral("Exported current settings to ") + path);
        // Nothing was saved, so reloading drops the 6 and the list returns to its default, row 2.
        // That makes the 6 after the import come from the file alone.
        window->viewModel()->reload();
        QCOMPARE(comboBox(*window, "BhavaSystemComboBox")->currentIndex(), 2);
        // The picker still answers with the path just exported.
        click(*window, "ImportButton");
        QCOMPARE(comboBox(*window, "BhavaSystemComboBox")->currentIndex(), 6);

        // A folder in the file's place cannot be written.
        QDir().mkpath(m_folder.file(QStringLiteral("taken.json")));
        pickersAnswer(m_folder.file(QStringLiteral("taken.json")));
        click(*window, "ExportButton");
        QVERIFY2(footerStatus(*window).startsWith(QStringLiteral("Export failed: ")),
                 qPrintable(footerStatus(*window)));
    }

    void applyThatCannotWriteKeepsTheWindowOpen() {
        m_folder.blockSettingsFolder();
        // Made before the window, so it is already listening when Apply sends its messages.
        SettingsMessages messages;
        auto window = openSettingsWindow();
        click(*window, "ApplyButton");
        // The three messages go out in this order even though the save fails, so the rest of the
        // program still works with the new settings.
        QCOMPARE(messages.order, (QStringList{"changed", "summary", "calculate"}));
        QVERIFY(window->isVisible());
        // The prefix is 7 characters long, so more than 10 means the error says something of its
        // own.
        QVERIFY2(messages.statusBar.startsWith(QStringLiteral("Error: ")) && messages.statusBar.size() > 10,
                 qPrintable(messages.statusBar));
        QCOMPARE(footerStatus(*window), messages.statusBar);
        // What the store said, in full.
        const std::optional<QString> storeError = HoroscopeSettingsStore().save(HoroscopeSettings{});
        // save returns an error text, or nothing when it succeeds, so a value here confirms that
        // the folder is still blocked.
        QVERIFY(storeError);
        QCOMPARE(messages.statusBar, QStringLiteral("Error: ") + *storeError);
    }

    void resetAllBringsBackTheDefaultsOnEveryTab() {
        HoroscopeSettings stored;
        // Method 7 enables the Kp offset, and the two values below also differ from their
        // defaults, so the reset has something to undo on more than one tab.
        stored.ayanamsa.kpMethod = 7;
        stored.calculation.bhavaSystemId = 0;
        stored.calculation.useNutation = false;
        SettingsFolder::store(stored);
        auto window = openSettingsWindow();
        // Checked before the reset, so that the disabled grid afterwards is known to be a change.
        QVERIFY(child<QWidget>(*window, "KpCustomOffsetGrid")->isEnabled());
        click(*window, "ResetAllButton");
        QCOMPARE(comboBox(*window, "KpMethodComboBox")->currentText(), QStringLiteral("Krishnamurti"));
        QVERIFY(!child<QWidget>(*window, "KpCustomOffsetGrid")->isEnabled());
        QVERIFY(child<QLabel>(*window, "KpSignLabel")->isHidden());
        QCOMPARE(comboBox(*window, "BhavaSystemComboBox")->currentText(),
                 QStringLiteral("Porphyrius (Sripathi)"));
        QVERIFY(child<QCheckBox>(*window, "UseNutationCheckBox")->isChecked());
        QCOMPARE(footerStatus(*window),
                 QStringLiteral("All settings were reset to their defaults (not saved until Apply)."));
    }

    // Labels and tabs follow the language in a window that is open, but list rows keep the texts
    // they were filled with. A window opened after the switch has its rows in the new language.
    void aLanguageSwitchRelabelsTheWindowButNotItsLists() {
        auto window = openSettingsWindow();
        const QString englishRow = comboBox(*window, "BhavaSystemComboBox")->currentText();
        const QString englishTab = window->tabs()->tabText(1);
        LocalizationService::apply(QStringLiteral("si-LK"));
        QVERIFY(window->tabs()->tabText(1) != englishTab);
        QCOMPARE(comboBox(*window, "BhavaSystemComboBox")->currentText(), englishRow);
        QCOMPARE(child<QPushButton>(*window, "ResetAllButton")->text(), QStringLiteral("සියලු සැකසුම් යළි සකසන්න"));
        auto sinhala = openSettingsWindow();
        QVERIFY(comboBox(*sinhala, "BhavaSystemComboBox")->currentText() != englishRow);
    }

    void moreOptionsSettingsOpensTheWindowModally() {
        // Declared before the main window, so it is destroyed after the window that uses it.
        ui::MainWindowViewModel vm;
        ui::MainWindow main(m_folder.file(QStringLiteral("window-state.json")));
        main.setViewModel(&vm);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        QAction* settings = nullptr;
        // The entries are found by their nvKey and not by their text, which would change with the
        // language.
        for (QAction* menu : main.moreMenu()->actions())
            if (menu->property("nvKey").toString() == QLatin1String("NvString.Menu.Options"))
                for (QAction* item : menu->menu()->actions())
                    if (item->property("nvKey").toString() == QLatin1String("NvString.Menu.Settings"))
                        settings = item;
        QVERIFY(settings && settings->isEnabled());

        QString opened;
        bool modal = false;
        // Queued before trigger, because a modal dialog keeps trigger from returning until it
        // closes. The timer fires inside the dialog's own event loop, looks at it and closes it.
        QTimer::singleShot(0, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            // With no dialog there is nothing to close; opened stays empty and the comparison
            // below fails.
            if (!dialog)
                return;
            // The findings are carried out to the test, since a failing check in here would return
            // from the lambda alone and let the test run on.
            opened = QString::fromLatin1(dialog->metaObject()->className());
            modal = dialog->isModal() && dialog->parentWidget() == &main;
            // Closing the dialog is what lets trigger return; without it the test would hang.
            click(*dialog, "CancelButton");
        });
        settings->trigger();
        QCOMPARE(opened, QStringLiteral("nv::ui::HoroscopeSettingsWindow"));
        QVERIFY(modal);
    }
};

NV_TEST_CLASS(HoroscopeSettingsWindowTest)
#include "HoroscopeSettingsWindowTest.moc"
