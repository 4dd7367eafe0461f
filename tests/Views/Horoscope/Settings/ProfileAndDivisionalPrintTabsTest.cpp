/*
 * Covers two tabs that feed the same settings window: the profile text boxes and the list of
 * divisional print slots. A slot row turns a chart name into two stored numbers and back, and the
 * tests check that mapping, the number of rows, and that merely showing a slot does not rewrite
 * it. Saved results are read as raw JSON from the settings file, which reflects edits only after
 * Apply. Stored settings must be in place before the window opens, since that is when the rows are
 * first built from them.
 */
#include "SettingsWindowFixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>

using namespace nv;
using namespace nv::test;

namespace {

// The search is limited to this tab, and the position in the result is used as the slot index.
// Fetch the list again after a reset, which can change the number of rows.
QList<QComboBox*> slotBoxes(const QWidget& window) {
    return child<QWidget>(window, "DivisionalPrintSettingsTab")
        ->findChildren<QComboBox*>(QStringLiteral("DivisionalPrintSlotComboBox"));
}

QList<QLabel*> slotLabels(const QWidget& window) {
    return child<QWidget>(window, "DivisionalPrintSettingsTab")
        ->findChildren<QLabel*>(QStringLiteral("SlotLabel"));
}

// A text that is not in the list records a failure and leaves the box unchanged. QVERIFY2 returns
// from this helper only, so the calling test still runs on.
void pick(QComboBox* box, const QString& text) {
    const int row = box->findText(text);
    QVERIFY2(row >= 0, qPrintable(text));
    box->setCurrentIndex(row);
}

// These names serve twice: as object names for the lookup and, with the ending "TextBox" cut off,
// as keys in the saved section.
const char* const profileBoxes[] = {"AddressLine1TextBox", "AddressLine2TextBox", "AddressLine3TextBox",
                                    "AddressLine4TextBox", "AddressLine5TextBox", "HeaderLine1TextBox",
                                    "HeaderLine2TextBox",  "FooterTextTextBox"};

} // namespace

class ProfileAndDivisionalPrintTabsTest : public QObject {
    Q_OBJECT
    SettingsFolder m_folder;

    // Parses the file anew on each call. A missing file or section gives an empty object, whose
    // members read as empty strings or 0.
    QJsonObject savedSection(const char* section) const {
        return QJsonDocument::fromJson(SettingsFolder::read(m_folder.settingsPath()))
            .object()[QLatin1String(section)]
            .toObject();
    }

private slots:
    void initTestCase() { startInEnglishAtNight(); }
    void init() { m_folder.renew(); }

    void defaultSlotsReadTheTwelveDefaultCharts() {
        auto window = openSettingsWindow();
        const QStringList charts = {"Drekkana (D-3)",   "Chaturthamsa (D-4)", "Saptamsa (D-7)",
                                    "Dasamsa (D-10)",   "Dwadasamsa (D-12)",  "Shodasamsa (D-16)",
                                    "Vimsamsa (D-20)",  "Siddhamsa (D-24)",   "Nakshatramsa (D-27)",
                                    "Trimsamsa (D-30)", "Khavedamsa (D-40)",  "Akshavedamsa (D-45)"};
        const QList<QComboBox*> boxes = slotBoxes(*window);
        const QList<QLabel*> labels = slotLabels(*window);
        QCOMPARE(boxes.size(), 12);
        QCOMPARE(labels.size(), 12);
        for (int i = 0; i < 12; ++i) {
            // Default labels count from 1 while the slots are indexed from 0, so slot 0 reads
            // "Print slot 1".
            QCOMPARE(labels[i]->text(), QStringLiteral("Print slot %1").arg(i + 1));
            QCOMPARE(boxes[i]->currentText(), charts[i]);
            // Each row offers the same 34 charts, whichever one it has selected.
            QCOMPARE(boxes[i]->count(), 34);
        }
        // The closed list shows its longest chart name whole.
        showTab(*window, "DivisionalPrintSlotHeading");
        QComboBox* last = boxes.last();
        QStyleOptionComboBox option;
        // The option takes the size and state of the laid-out box, so the style can work out the
        // text area left beside the arrow. That is why the tab is shown first.
        option.initFrom(last);
        const QRect text =
            last->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, last);
        QVERIFY(text.width() >= last->fontMetrics().horizontalAdvance(QStringLiteral("Akshavedamsa (D-45)")));
    }

    void aPickWritesBothNumbers() {
        auto window = openSettingsWindow();
        QComboBox* first = slotBoxes(*window).first();
        // A reference into the live settings, so each comparison below sees the latest pick
        // without fetching the slot again.
        const DivisionalPrintSlotSettings& slot =
            window->viewModel()->settings().printExport.divisionalPrintSlots[0];
        pick(first, QStringLiteral("Parivritti D-5"));
        // Parivritti charts share the value 100 and differ by an index that is the division minus
        // 2: D-5 gives 3.
        QCOMPARE(slot.chartSelectionValue, 100);
        QCOMPARE(slot.parivrittiIndex, 3);
        pick(first, QStringLiteral("Rashi"));
        QCOMPARE(slot.chartSelectionValue, 0);
        // An ordinary chart must also put the index back to -1, or the 3 from the previous pick
        // would stay behind.
        QCOMPARE(slot.parivrittiIndex, -1);
        // A cleared selection writes nothing.
        first->setCurrentIndex(-1);
        QCOMPARE(slot.chartSelectionValue, 0);
    }

    void storedSlotsAreShownWithoutBeingRewritten_data() {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("parivritti");
        QTest::addColumn<QString>("shown");
        // With no index, 100 is shown as the first Parivritti chart, D-2, yet -1 must be saved
        // again and not turned into 0.
        QTest::newRow("100 without an index") << 100 << -1 << "Parivritti D-2";
        QTest::newRow("23") << 23 << -1 << "";
        // Index 10 is D-12, the last of these charts, so 11 has no row and the box stays blank.
        QTest::newRow("100 past D-12") << 100 << 11 << "";
    }
    void storedSlotsAreShownWithoutBeingRewritten() {
        QFETCH(int, value);
        QFETCH(int, parivritti);
        QFETCH(QString, shown);
        HoroscopeSettings stored;
        stored.printExport.divisionalPrintSlots[4].chartSelectionValue = value;
        stored.printExport.divisionalPrintSlots[4].parivrittiIndex = parivritti;
        SettingsFolder::store(stored);
        auto window = openSettingsWindow();
        QCOMPARE(slotBoxes(*window)[4]->currentText(), shown);
        click(*window, "ApplyButton");
        const QJsonObject slot =
            savedSection("PrintExport")[QStringLiteral("DivisionalPrintSlots")].toArray()[4].toObject();
        QCOMPARE(slot[QStringLiteral("ChartSelectionValue")].toInt(), value);
        QCOMPARE(slot[QStringLiteral("ParivrittiIndex")].toInt(), parivritti);
    }

    void asManyRowsAsTheListHolds_data() {
        QTest::addColumn<int>("count");
        QTest::newRow("3") << 3;
        QTest::newRow("15") << 15;
    }
    void asManyRowsAsTheListHolds() {
        QFETCH(int, count);
        HoroscopeSettings stored;
        QList<DivisionalPrintSlotSettings>& list = stored.printExport.divisionalPrintSlots;
        // Shrinks the default twelve entries to 3 or extends them to 15, so the tab cannot rely on
        // a fixed number of rows.
        list.resize(count);
        // These labels count from 0, unlike the defaults, so the last one reads "Slot 2" or "Slot
        // 14". This shows that a stored label is used as it is.
        for (int i = 0; i < count; ++i)
            list[i].slotLabel = QStringLiteral("Slot %1").arg(i);
        SettingsFolder::store(stored);
        auto window = openSettingsWindow();
        QCOMPARE(slotBoxes(*window).size(), count);
        QCOMPARE(slotLabels(*window).last()->text(), QStringLiteral("Slot %1").arg(count - 1));
        // Picking in the last row checks that a row beyond the usual twelve still writes to its
        // own entry.
        pick(slotBoxes(*window).last(), QStringLiteral("Navamsa (D-9)"));
        QCOMPARE(window->viewModel()->settings().printExport.divisionalPrintSlots.last().chartSelectionValue,
                 1);
        // The reset restores the default list, so rows are added to 3 or taken away from 15 until
        // there are twelve.
        click(*window, "ResetPrintButton");
        QCOMPARE(slotBoxes(*window).size(), 12);
    }

    void profileTextsStartEmptyAndOutliveResetAll() {
        auto window = openSettingsWindow();
        for (const char* name : profileBoxes) {
            QLineEdit* box = child<QLineEdit>(*window, name);
            QVERIFY(box->text().isEmpty());
            // Each box gets its own key as text, for example "AddressLine1" for
            // AddressLine1TextBox, so two boxes wired to the wrong members would show up.
            QTest::keyClicks(box, QLatin1String(name).chopped(7));
        }
        // Reset comes before Apply, so the saved file shows what the reset left in the working
        // copy: the profile texts are kept.
        click(*window, "ResetAllButton");
        click(*window, "ApplyButton");
        const QJsonObject profile = savedSection("ProfileText");
        for (const char* name : profileBoxes) {
            const QString member = QLatin1String(name).chopped(7);
            QCOMPARE(profile[member].toString(), member);
        }
    }
};

NV_TEST_CLASS(ProfileAndDivisionalPrintTabsTest)
#include "ProfileAndDivisionalPrintTabsTest.moc"
