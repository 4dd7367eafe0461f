/*
 * Checks which print cards the selection view model lists, which one it selects, and what result
 * it leaves when the user confirms. Cards are compared by their row in
 * PrintSelectionOption::all(), counted from 1, with 0 for no card, so the expected numbers depend
 * on the order of that table. The opening state follows from the module, the tab and the preferred
 * document given to the constructor; later category changes and confirmations act on that state.
 */
#include "NvTest.h"

#include "ViewModels/Kit/Command.h"
#include "ViewModels/Printing/PrintSelectionViewModel.h"

#include <QSignalSpy>

using namespace nv;
using namespace nv::ui;

// QTest columns carry their values through Qt's metatype system, which these declarations serve.
// The macro specialises a Qt template and so has to stand outside any namespace.
Q_DECLARE_METATYPE(std::optional<nv::AppTab>)
Q_DECLARE_METATYPE(std::optional<nv::PrintDocumentType>)

namespace {

// Rows of the card table, counted from 1 as the table is printed.
QList<int> rowsOf(const QList<PrintSelectionOption>& options) {
    QList<int> rows;
    // indexOf returns -1 for an option that is not in the table, which shows up here as row 0 and
    // matches no expected list.
    for (const PrintSelectionOption& option : options)
        rows << PrintSelectionOption::all().indexOf(option) + 1;
    return rows;
}

int rowOf(const std::optional<PrintSelectionOption>& option) {
    return option ? PrintSelectionOption::all().indexOf(*option) + 1 : 0;
}

QList<int> range(int from, int to) {
    QList<int> rows;
    // Both ends are included: range(9, 12) gives 9, 10, 11, 12. A `from` above `to` gives an empty
    // list.
    for (int i = from; i <= to; ++i)
        rows << i;
    return rows;
}

} // namespace

class PrintSelectionViewModelTest : public QObject {
    Q_OBJECT
private slots:
    void tableHasThirteenCardsWithoutHoroscopeOrChartPage() {
        const QList<PrintSelectionOption>& all = PrintSelectionOption::all();
        // Inserting, removing or moving a card shifts the row numbers expected below: 5 and 6 for
        // KP, 9 to 12 for Specialized and 13 for Marriage.
        QCOMPARE(all.size(), 13);
        for (const PrintSelectionOption& option : all) {
            QVERIFY(option.documentType != PrintDocumentType::Horoscope);
            QVERIFY(option.documentType != PrintDocumentType::ChartPage);
            // Holds in both directions: the booklet must be landscape, and no other card may be.
            QCOMPARE(option.isLandscape(), option.documentType == PrintDocumentType::Book);
        }
        QCOMPARE(all.at(12).module, AppModule::Marriage);
        QCOMPARE(all.at(12).layoutKind, QStringLiteral("Marriage"));
    }

    void opensOnTheCategoryOfModuleAndTab_data() {
        QTest::addColumn<AppModule>("module");
        QTest::addColumn<std::optional<AppTab>>("tab");
        QTest::addColumn<std::optional<PrintDocumentType>>("preferred");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<int>("selected");
        // A value streamed into a row must have exactly the type of its column, so an empty
        // preference needs a typed optional rather than std::nullopt. The tabs are wrapped in
        // std::optional for the same reason.
        const std::optional<PrintDocumentType> none;
        QTest::newRow("marriage module, whatever the tab: the one marriage card")
            << AppModule::Marriage << std::optional(AppTab::Kp) << none << "Marriage" << QList<int>{13} << 13;
        QTest::newRow("kp tab: the two kp cards, the chart recommended")
            << AppModule::Horoscope << std::optional(AppTab::Kp) << none << "KP" << QList<int>{5, 6} << 5;
        QTest::newRow("ashtaka varga tab: nothing recommended, the first")
            << AppModule::Horoscope << std::optional(AppTab::AshtakaVarga) << none << "Specialized"
            << range(9, 12) << 9;
        QTest::newRow("charts tab") << AppModule::Horoscope << std::optional(AppTab::Charts) << none
                                    << "Specialized" << range(9, 12) << 9;
        QTest::newRow("sripati tab") << AppModule::Horoscope << std::optional(AppTab::Sripati) << none
                                     << "Specialized" << range(9, 12) << 9;
        QTest::newRow("main tab: all, the booklet")
            << AppModule::Horoscope << std::optional(AppTab::Main) << none << "All" << range(1, 13) << 1;
        QTest::newRow("tath kala tab: all")
            << AppModule::Horoscope << std::optional(AppTab::TathKala) << none << "All" << range(1, 13) << 1;
        QTest::newRow("no tab: all") << AppModule::Horoscope << std::optional<AppTab>() << none << "All"
                                     << range(1, 13) << 1;
        // The category still comes from the tab, so rows 5 and 6 are listed while the selected
        // card is row 1. A preferred document may thus be selected without being in the filtered
        // list.
        QTest::newRow("preferred booklet hidden by the kp category is still chosen")
            << AppModule::Horoscope << std::optional(AppTab::Kp) << std::optional(PrintDocumentType::Book)
            << "KP" << QList<int>{5, 6} << 1;
        QTest::newRow("preferred horoscope has no card: the first listed")
            << AppModule::Horoscope << std::optional(AppTab::AshtakaVarga)
            << std::optional(PrintDocumentType::Horoscope) << "Specialized" << range(9, 12) << 9;
        // Chart page has no row in the table, so the preference is passed over and the selection
        // falls on row 5, as it does for this tab with no preference.
        QTest::newRow("preferred chart page has no card: the first listed")
            << AppModule::Horoscope << std::optional(AppTab::Kp)
            << std::optional(PrintDocumentType::ChartPage) << "KP" << QList<int>{5, 6} << 5;
    }
    void opensOnTheCategoryOfModuleAndTab() {
        QFETCH(AppModule, module);
        QFETCH(std::optional<AppTab>, tab);
        QFETCH(std::optional<PrintDocumentType>, preferred);
        QFETCH(QString, category);
        QFETCH(QList<int>, rows);
        QFETCH(int, selected);
        const PrintSelectionViewModel vm(module, tab, preferred);
        QCOMPARE(vm.selectedCategory(), category);
        QCOMPARE(rowsOf(vm.filteredOptions()), rows);
        QCOMPARE(rowOf(vm.selectedOption()), selected);
    }

    void categoryChangeMovesAHiddenSelectionOnly() {
        PrintSelectionViewModel vm(AppModule::Horoscope, std::nullopt, std::nullopt);
        QSignalSpy filtered(&vm, &PrintSelectionViewModel::filteredOptionsChanged);
        QCOMPARE(rowOf(vm.selectedOption()), 1);
        // The KP category lists rows 5 and 6, which hides the selected row 1, so the selection
        // moves to the first listed row, 5.
        vm.selectCategoryCommand()->execute(QStringLiteral("KP"));
        QCOMPARE(rowsOf(vm.filteredOptions()), (QList<int>{5, 6}));
        QCOMPARE(rowOf(vm.selectedOption()), 5);
        // Row 5 is listed under "All" as well, so it stays selected; the view model does not go
        // back to row 1. The two category changes so far account for the two signals counted
        // below.
        vm.selectCategory(QStringLiteral("All"));
        QCOMPARE(rowOf(vm.selectedOption()), 5);
        QCOMPARE(filtered.count(), 2);
        // Category identifiers are exact: another spelling lists everything.
        vm.selectCategory(QStringLiteral("kp"));
        QCOMPARE(vm.filteredOptions().size(), 13);
    }

    void confirmationsSetTheResultAndAskToClose() {
        PrintSelectionViewModel vm(AppModule::Horoscope, AppTab::Kp, std::nullopt);
        QSignalSpy closing(&vm, &PrintSelectionViewModel::closeRequested);
        // With nothing selected, confirming must neither ask to close nor leave a result.
        vm.setSelectedOption(std::nullopt);
        vm.confirmPreview();
        QCOMPARE(closing.count(), 0);
        QVERIFY(!vm.result());

        // The command takes an index counted from 0, so 5 means row 6. The selection was cleared
        // above, which shows that the card comes from the argument.
        vm.exportOptionCommand()->execute(5); // KP details
        QCOMPARE(closing.count(), 1);
        QCOMPARE(*vm.result(),
                 (PrintSelectionResult{PrintDocumentType::KpDetails, PrintSelectionAction::ExportPdf}));
        // at(4) is row 5, the KP chart. A later confirmation replaces the earlier result, in both
        // document and action.
        vm.previewOption(PrintSelectionOption::all().at(4));
        QCOMPARE(*vm.result(), (PrintSelectionResult{PrintDocumentType::Kp, PrintSelectionAction::Preview}));
    }
};

NV_TEST_CLASS(PrintSelectionViewModelTest)
#include "PrintSelectionViewModelTest.moc"
