/*
 * Checks theme resources in two forms: dictionaries that buildResources returns for a theme and
 * scale, and the state that apply and applyTheme leave behind, namely the current theme, font
 * scale, resources, palette, style sheet and signal. That state is shared by the whole process, so
 * init puts Night at scale 1.0 back before each test and data row. The last tests cover the style
 * sheet's placeholders, the contrast arithmetic and the choice of chart colours.
 */
#include "NvTest.h"

#include "Core/Color/ContrastMath.h"
#include "Services/Ui/AppStyleSheet.h"
#include "Services/Ui/UiThemeManager.h"

#include <QApplication>
#include <QRegularExpression>
#include <QProxyStyle>
#include <QStyle>

#include <stdexcept>

using namespace nv;
using namespace nv::ui;

namespace {
// Lets brush and colour entries be compared as the same text, in capitals and without alpha. A
// missing key yields an invalid colour, which reads as "#000000".
QString hex(const QVariant& v) {
    const QColor c = v.typeId() == QMetaType::QBrush ? v.value<QBrush>().color() : v.value<QColor>();
    return c.name(QColor::HexRgb).toUpper();
}

// Null if the running application is not a QApplication, and apply then throws.
QApplication* themedApp() {
    return qobject_cast<QApplication*>(QCoreApplication::instance());
}
} // namespace

class UiThemeManagerTest : public QObject {
    Q_OBJECT
private slots:
    void init() { UiThemeManager::apply(themedApp(), QStringLiteral("nv-dark"), 1.0); }

    // Tests below take the first entry as Night, so the order matters beyond what the user sees.
    void themesAreListedInOrder() {
        QStringList names;
        for (const auto& t : UiThemeManager::themes())
            names << t.id + '/' + t.displayName;
        QCOMPARE(names, QStringList({"nv-dark/Night", "nv-light/Day", "nv-parchment/Parchment",
                                     "nv-contrast/High contrast"}));
    }

    void derivedColoursMatchTheTable_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QStringList>("expected"); // OnAccent, OnAccentStrong, SelectedRow, Hover, 5 tints
        QTest::newRow("Night") << "nv-dark"
                               << QStringList{"#10151C", "#10151C", "#314357", "#3A5068", "#2A394A",
                                              "#283C3C", "#383832", "#3A333D", "#343548"};
        QTest::newRow("Day") << "nv-light"
                             << QStringList{"#FBF8F2", "#FBF8F2", "#CEDCE8", "#BBCEDE", "#DDE6EF",
                                            "#DEE9E2", "#ECE6DB", "#F1DFDF", "#E8E2F1"};
        QTest::newRow("Parchment") << "nv-parchment"
                                   << QStringList{"#EFE5CF", "#EFE5CF", "#E0CCBA", "#D6BDA9", "#E8D8C7",
                                                  "#DBDDCA", "#E4DBC4", "#EBD6C8", "#E3D9D6"};
        QTest::newRow("High contrast")
            << "nv-contrast" << QStringList{"#000000", "#000000", "#332A00", "#473B00", "#241E00",
                                            "#0B2413", "#241E00", "#241313", "#1F1824"};
    }
    void derivedColoursMatchTheTable() {
        QFETCH(QString, id);
        QFETCH(QStringList, expected);
        // Built straight from the theme, without applying it; the applied theme is still Night
        // from init.
        const auto r = UiThemeManager::buildResources(UiThemeManager::find(id), 1.0);
        // Same order as the expected lists, since the two are compared position by position.
        const QStringList keys{"NvTextOnAccentColor", "NvTextOnAccentStrongColor", "NvSelectedRowBrush",
                               "NvButtonHoverBrush",  "NvAccentTintBrush",         "NvLeafTintBrush",
                               "NvGoldTintBrush",     "NvRoseTintBrush",           "NvVioletTintBrush"};
        QStringList actual;
        for (const QString& key : keys)
            actual << hex(r.value(key));
        QCOMPARE(actual, expected);
        // A selected item under the pointer takes the hover colour, and a selected combo box item
        // takes the selected row's colour: #3A5068 and #314357 in Night.
        QCOMPARE(hex(r.value("ListBoxItemBackgroundSelectedPointerOver")), expected.at(3));
        QCOMPARE(hex(r.value("ComboBoxItemBackgroundSelected")), expected.at(2));
    }

    // Keys keep the order they were written in. Colours fill positions 0 to 22 and the first brush
    // follows at 23, so an entry added or moved ahead of a checked position shifts it and the
    // numbers here must follow.
    void resourcesAreWrittenInOrder() {
        const auto r = UiThemeManager::buildResources(&UiThemeManager::themes().first(), 1.0);
        QCOMPARE(r.keys().first(), QString("NvMainBackgroundColor"));
        QCOMPARE(r.keys().at(22), QString("NvChartRasiColor"));
        QCOMPARE(r.keys().at(23), QString("NvMainBackgroundBrush"));
        QCOMPARE(r.keys().at(46), QString("SystemControlBackgroundChromeLowBrush"));
        QCOMPARE(r.keys().last(), QString("ControlContentThemeFontSize"));
        // The two keys share a colour but not a type, and a reader asking for the wrong type would
        // not get it directly.
        QCOMPARE(r.value("NvMainBackgroundBrush").typeId(), int(QMetaType::QBrush));
        QCOMPARE(r.value("NvMainBackgroundColor").typeId(), int(QMetaType::QColor));
        QCOMPARE(hex(r.value("AccentButtonBorderBrushPressed")),
                 QString("#F4F1EA")); // TextPrimary, not the accent
        // The order is part of the check, because Qt turns to later families for glyphs the
        // earlier ones lack.
        QCOMPARE(r.value("NvFontFamily").toStringList(),
                 QStringList({"Inter", "Noto Sans Sinhala", "Abhaya Libre"}));
    }

    // Sizes are a base times the scale: 17 × 0.9 = 15.3 for dense text, 22 × 1.5 = 33 for section
    // titles. A scale below the lower limit is raised before any size is worked out, so 0.5 is
    // stored as 0.85.
    void sizesFollowTheScale_data() {
        QTest::addColumn<double>("scale");
        QTest::addColumn<QString>("key");
        QTest::addColumn<double>("expected");
        QTest::newRow("0.9 dense") << 0.9 << "NvFontSizeDense" << 15.3;
        QTest::newRow("0.9 table header") << 0.9 << "NvFontSizeTableHeader" << 15.3;
        QTest::newRow("0.9 section title") << 0.9 << "NvFontSizeSectionTitle" << 19.8;
        QTest::newRow("0.9 control") << 0.9 << "NvFontSizeControl" << 16.2;
        QTest::newRow("0.9 toolbar") << 0.9 << "NvFontSizeToolbar" << 16.2;
        QTest::newRow("0.9 status") << 0.9 << "NvFontSizeStatus" << 14.4;
        QTest::newRow("0.9 view title") << 0.9 << "NvFontSizeViewTitle" << 28.8;
        QTest::newRow("0.9 dialog") << 0.9 << "NvFontSizeDialog" << 16.2;
        QTest::newRow("0.9 control content") << 0.9 << "ControlContentThemeFontSize" << 16.2;
        QTest::newRow("1.15 dense is 19.55 exactly") << 1.15 << "NvFontSizeDense" << 19.55;
        QTest::newRow("1.5 section title") << 1.5 << "NvFontSizeSectionTitle" << 33.0;
        QTest::newRow("scale kept unrounded") << 1.15 << "NvFontScale" << 1.15;
        QTest::newRow("0.5 builds at 0.85") << 0.5 << "NvFontScale" << 0.85;
    }
    void sizesFollowTheScale() {
        QFETCH(double, scale);
        QFETCH(QString, key);
        QFETCH(double, expected);
        const auto r = UiThemeManager::buildResources(&UiThemeManager::themes().first(), scale);
        // Exact equality on purpose: 17 x 1.15 must not come out as 19.549999999999997.
        QCOMPARE(r.value(key).toDouble(), expected);
        // QCOMPARE lets doubles differ by a tiny relative amount and would accept
        // 19.549999999999997 for 19.55; the plain comparison does not.
        QVERIFY(r.value(key).toDouble() == expected);
    }

    void applyParchmentWritesItsColours() {
        UiThemeManager::apply(themedApp(), QStringLiteral("nv-parchment"));
        QCOMPARE(UiThemeManager::current().displayName, QString("Parchment"));
        QCOMPARE(UiThemeManager::requestedVariant(), ToolkitVariant::Light);
        QCOMPARE(hex(UiThemeManager::resources().value("NvMainBackgroundColor")), QString("#EFE5CF"));
        QCOMPARE(hex(UiThemeManager::resources().value("NvMainBackgroundBrush")), QString("#EFE5CF"));
        // Widgets drawn from the palette rather than the style sheet must get the new background
        // as well.
        QCOMPARE(QApplication::palette().color(QPalette::Window), QColor("#EFE5CF"));
        // The search minds case, and the sheet writes its colours in small letters, unlike hex().
        QVERIFY(UiThemeManager::styleSheet().contains("#efe5cf"));
    }

    void reapplyingKeepsTheApplicationStyle() {
        // Replacing the style on every apply re-polished every open widget for nothing.
        QWidget window;
        window.show();
        // Kept as a pointer so that the last check compares identity: a new style of the same kind
        // would still fail.
        const QStyle* style = QApplication::style();
        const auto* proxy = qobject_cast<const QProxyStyle*>(style);
        QVERIFY(proxy);
        QCOMPARE(proxy->baseStyle()->name(), QString("fusion"));
        UiThemeManager::apply(themedApp(), QStringLiteral("nv-light"));
        UiThemeManager::apply(themedApp(), QStringLiteral("nv-contrast"), 1.3);
        QCOMPARE(QApplication::style(), style);
    }

    void unknownIdsApplyNight_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("present");
        QTest::newRow("Day in capitals") << "NV-LIGHT" << true;
        QTest::newRow("Day with a trailing blank") << "nv-light " << true;
        QTest::newRow("empty") << "" << true;
        QTest::newRow("none") << "" << false;
    }
    // Ids match exactly, with no trimming or folding of case, so "nv-light " is unknown and falls
    // back to Night just as an absent id does.
    void unknownIdsApplyNight() {
        QFETCH(QString, text);
        QFETCH(bool, present);
        const std::optional<QString> id = present ? std::optional<QString>(text) : std::nullopt;
        // Moves away from the Night that init applied; otherwise a call that did nothing would
        // pass.
        UiThemeManager::apply(themedApp(), QStringLiteral("nv-light"));
        UiThemeManager::apply(themedApp(), id);
        QCOMPARE(UiThemeManager::current().id, QString("nv-dark"));
        QCOMPARE(UiThemeManager::requestedVariant(), ToolkitVariant::Dark);
    }

    // The scale is held between 0.85 and 1.6. Applying a theme without a scale keeps the current
    // one, so after 1.3 the dense size is 17 × 1.3 = 22.1.
    void scaleIsClampedAndKept() {
        UiThemeManager::apply(themedApp(), QStringLiteral("nv-dark"), 0.5);
        QCOMPARE(UiThemeManager::fontScale(), 0.85);
        UiThemeManager::apply(themedApp(), QStringLiteral("nv-dark"), 2.0);
        QCOMPARE(UiThemeManager::fontScale(), 1.6);
        UiThemeManager::apply(themedApp(), QStringLiteral("nv-dark"), 1.3);
        UiThemeManager::applyTheme(themedApp(), UiThemeManager::find("nv-light"));
        QCOMPARE(UiThemeManager::fontScale(), 1.3);
        QCOMPARE(UiThemeManager::fontSize("NvFontSizeDense"), 22.1);
    }

    // The second apply must replace the first one's entries, not add to them. The count is
    // compared with a fresh build, and a set, which drops duplicates, must be as large as the key
    // list.
    void twoAppliesLeaveOneEntryPerKey() {
        UiThemeManager::apply(themedApp(), QStringLiteral("nv-light"), 1.0);
        UiThemeManager::apply(themedApp(), QStringLiteral("nv-contrast"), 1.2);
        const auto& r = UiThemeManager::resources();
        const auto built = UiThemeManager::buildResources(UiThemeManager::find("nv-contrast"), 1.2);
        QCOMPARE(r.size(), built.size());
        QCOMPARE(QSet<QString>(r.keys().begin(), r.keys().end()).size(), r.keys().size());
        QCOMPARE(hex(r.value("NvAccentBrush")), QString("#FFD400"));
        QCOMPARE(r.value("NvFontScale").toDouble(), 1.2);
    }

    void themeAppliedOncePerApplyWithTheNewResources() {
        QStringList seen;
        QObject context;
        // Connected after init has applied its theme, so only the two calls below are recorded.
        // The handler reads the accent while the signal is being delivered, so resources replaced
        // after the signal would show the previous theme's colour, and a second signal for one
        // call would lengthen the list. `context` is declared after `seen`, so it goes first and
        // takes the connection with it.
        connect(&UiThemeManager::events(), &ThemeEvents::themeApplied, &context,
                [&] { seen << hex(UiThemeManager::resources().value("NvAccentBrush")); });
        UiThemeManager::apply(themedApp(), QStringLiteral("nv-light"));
        UiThemeManager::applyTheme(themedApp(), UiThemeManager::find("nv-parchment"), 1.1);
        QCOMPARE(seen, QStringList({"#0B4F8A", "#7A2E12"}));
    }

    // A null application or theme must be refused before any state changes: Day stays current and
    // no signal goes out. The spy is created after the valid apply, so its count starts at zero.
    void missingArgumentsAreErrorsAndChangeNothing() {
        UiThemeManager::apply(themedApp(), QStringLiteral("nv-light"));
        QSignalSpy applied(&UiThemeManager::events(), &ThemeEvents::themeApplied);
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 UiThemeManager::apply(nullptr, QStringLiteral("nv-dark")));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, UiThemeManager::applyTheme(themedApp(), nullptr));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, (void)UiThemeManager::buildResources(nullptr, 1.0));
        QCOMPARE(UiThemeManager::current().id, QString("nv-light"));
        QCOMPARE(applied.count(), 0);
    }

    void everyKeyTheStylesUseIsWritten() {
        const auto r = UiThemeManager::buildResources(&UiThemeManager::themes().first(), 1.0);
        static const QRegularExpression token(R"(\$\{(\w+)(?:@[0-9.]+)?\})");
        QStringList missing;
        // Reads the raw rules, where the placeholders still stand; the built sheet has had them
        // replaced.
        for (auto it = token.globalMatch(AppStyleSheet::rules()); it.hasNext();) {
            const QString key = it.next().captured(1);
            if (!r.contains(key))
                missing << key;
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(", ")));
        // A placeholder in a form the pattern above does not match would not be listed as missing,
        // but would still be caught here if it were left unreplaced.
        QVERIFY(!AppStyleSheet::build(r).contains("${"));
        // A colour at an opacity, as the table column splitters use it.
        QVERIFY(AppStyleSheet::build(r).contains(
            QRegularExpression("tableColSplitter\"\\] \\{ background: rgba\\(\\d+, \\d+, \\d+, 89\\);")));
    }

    void contrastMath() {
        // Halfway between 0 and 255 is 127.5, which rounds up to 128, or 80 in hex.
        QCOMPARE(ContrastMath::mix(QColor("#000000"), QColor("#FFFFFF"), 0.5), QColor("#808080"));
        // The mix comes out opaque whatever alpha its two colours carry, here 10 and 0.
        QCOMPARE(ContrastMath::mix(QColor(0, 0, 0, 10), QColor(255, 255, 255, 0), 0.0).alpha(), 255);
        // Black and white give the largest ratio, (1 + 0.05) / (0 + 0.05) = 21. The order of the
        // two colours does not matter, and equal colours give 1.
        QCOMPARE(ContrastMath::ratio(Qt::black, Qt::white), 21.0);
        QCOMPARE(ContrastMath::ratio(Qt::white, Qt::black), 21.0);
        QCOMPARE(ContrastMath::ratio(QColor("#777777"), QColor("#777777")), 1.0);
        // Equal ratios: the first candidate wins.
        QCOMPARE(ContrastMath::bestOn(QColor("#808080"), {QColor("#101010"), QColor("#101010").lighter(100)}),
                 QColor("#101010"));
        QCOMPARE(ContrastMath::bestOn(Qt::white, {QColor("#EEEEEE"), QColor("#111111")}), QColor("#111111"));
    }

    // A stored chart colour counts as the user's own only if it is neither absent, blank nor one
    // of the listed default colours; otherwise the theme's default is used.
    void chartColours() {
        // Not a real colour, so getting it back shows that the default is passed through as text.
        const QString def = QStringLiteral("#THEME");
        QCOMPARE(UiThemeManager::resolveChartColor(QString(), def), def);
        QCOMPARE(UiThemeManager::resolveChartColor(std::nullopt, def), def);
        QCOMPARE(UiThemeManager::resolveChartColor(QStringLiteral("   "), def), def);
        QCOMPARE(UiThemeManager::resolveChartColor(QStringLiteral("#000000"), def), def);
        QCOMPARE(UiThemeManager::resolveChartColor(QStringLiteral("#7dd3dc"), def), def);
        // Day's own highlight, as the last check below shows; a stored copy of it must not pin
        // that colour under another theme.
        QCOMPARE(UiThemeManager::resolveChartColor(QStringLiteral("#0b4f8a"), def), def);
        QCOMPARE(UiThemeManager::resolveChartColor(QStringLiteral("#123456"), def), QString("#123456"));
        // Returned as it was stored, with the leading blank still there.
        QCOMPARE(UiThemeManager::resolveChartColor(QStringLiteral(" #123456"), def), QString(" #123456"));

        const auto night = UiThemeManager::getChartDefaults(QStringLiteral("nv-dark"));
        QCOMPARE(night.textColor, QString("#F4F1EA"));
        // An unknown or absent id gets Night's chart colours, the same fallback that apply uses.
        QCOMPARE(UiThemeManager::getChartDefaults(QStringLiteral("other")), night);
        QCOMPARE(UiThemeManager::getChartDefaults(std::nullopt), night);
        QCOMPARE(UiThemeManager::getChartDefaults(QStringLiteral("nv-parchment")).specialColor,
                 QString("#1A5028"));

        // The two brushes take no theme id and follow the applied theme, so Day has to be applied
        // first.
        UiThemeManager::apply(themedApp(), QStringLiteral("nv-light"));
        QCOMPARE(UiThemeManager::defaultChartInkBrush().color(), QColor("#1B1B1F"));
        QCOMPARE(UiThemeManager::defaultChartHighlightBrush().color(), QColor("#0B4F8A"));
    }
};

NV_TEST_CLASS(UiThemeManagerTest)
#include "UiThemeManagerTest.moc"
