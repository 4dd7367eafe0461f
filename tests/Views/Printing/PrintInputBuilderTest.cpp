/*
 * Checks what PrintInputBuilder hands to the printer when no chart is loaded, how the saved
 * profile texts become a page's title and footer, how a cell colour becomes text, and which grid
 * rows the book page lists. The settings, the calculation boundary and the print cache outlive a
 * single test, so init() puts them back to a known state first. Builder calls that return a task
 * are run to their end with await(), so a test reads a finished value. Data-driven tests take
 * their rows from the function of the same name that ends in _data.
 */
#include "ColomboBirth.h"
#include "DevServerFixture.h"
#include "NvTest.h"
#include "PrintTestSupport.h"
#include "SettingsFolder.h"

#include "Services/Calculation/Api/CalcServices.h"
#include "Services/Calculation/Boundary/CalculationBoundary.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Printing/HoroscopePrintDocument.h"
#include "Services/Printing/PrintData.h"
#include "Services/Settings/HoroscopeSettingsOptions.h"
#include "Services/Settings/HoroscopeSettingsStore.h"
#include "ViewModels/Horoscope/AshtakaVargaViewModel.h"
#include "ViewModels/Horoscope/ChartsViewModel.h"
#include "ViewModels/Horoscope/HouseChartViewModel.h"
#include "ViewModels/Horoscope/MainHoroscopeViewModel.h"
#include "ViewModels/Horoscope/SripatiViewModel.h"
#include "ViewModels/Kp/KpSectionDashboardViewModel.h"
#include "ViewModels/Kp/KpViewModel.h"
#include "Views/Printing/PrintInputBuilder.h"

#include <QNetworkAccessManager>
#include <QUrlQuery>

#include <set>

using namespace nv;
using namespace nv::ui;

// headerTexts() has test columns of this type, and QTest stores column values through the
// meta-type system, which has to know the type. The macro must stand at global scope, before the
// first use.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

using Input = PrintInputBuilder::Input;

using test::await;
using test::printDate;

/// One view model of every kind a builder takes.
struct ViewModels {
    AshtakaVargaViewModel ashtakaVarga;
    HouseChartViewModel houseChart;
    KpViewModel kp;
    SripatiViewModel sripati;
    ChartsViewModel charts;
    MainHoroscopeViewModel main;

    // The KP birth dashboard is marked as filled, so the builder gets a KP view model that has
    // data although no chart is loaded.
    ViewModels() { kp.birthDashboard()->setHasData(true); }

    // Both KP kinds share one view model, and a value without a case of its own, such as the -1
    // that withoutAChart() casts, gets the main one. The pointer refers to a member, so it is
    // valid only as long as this struct.
    QObject* forKind(PrintDocumentType type) {
        switch (type) {
        case PrintDocumentType::AshtakaVarga:
            return &ashtakaVarga;
        case PrintDocumentType::HouseCusps:
            return &houseChart;
        case PrintDocumentType::Kp:
        case PrintDocumentType::KpDetails:
            return &kp;
        case PrintDocumentType::Sripati:
            return &sripati;
        case PrintDocumentType::Sarvatobhadra:
            return &charts;
        default:
            return &main;
        }
    }
};

// save() returns something that tests true on failure, hence the negation. QVERIFY returns from
// this helper only: a failed save marks the test as failed, but the caller carries on.
void saveSettings(const HoroscopeSettings& settings) {
    QVERIFY(!HoroscopeSettingsStore().save(settings));
}

// Footers end with the current day and not with the print date given to the builder: headerTexts()
// passes printDate(), which is 2026-12-16, and still expects today's date.
QString today() {
    return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace

/// The print inputs without a chart: which kinds still print, and the common header's defaults.
class PrintInputBuilderTest : public QObject {
    Q_OBJECT

    test::SettingsFolder m_settings;

private slots:
    // QtTest calls this before each data row as well as before each plain test, so a row can't see
    // settings or a chart left by the row before it.
    void init() {
        m_settings.renew();
        CalculationBoundary::reset();
        PrintData::resetCache();
    }

    // Runs the numbers -1 to 15 through the builder, so a value at the edge of the enum is tried
    // as well as the ones in the middle. A new kind that prints without a chart has to be added to
    // the condition below.
    void withoutAChart_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("prints");
        for (int kind = -1; kind <= 15; ++kind) {
            const bool prints = kind == 1 || kind == 2 || kind == 3 || kind == 5 || kind == 11;
            QTest::addRow("kind %d", kind) << kind << prints;
        }
    }

    void withoutAChart() {
        QFETCH(int, kind);
        QFETCH(bool, prints);
        ViewModels vms;
        const auto type = static_cast<PrintDocumentType>(kind);
        // The view model always fits the kind here, so an empty input comes from the kind itself;
        // a view model that doesn't fit is tested separately below.
        const Input input = await(PrintInputBuilder::buildInputFor(
            type, vms.forKind(type), PrintInputBuilder::defaultBookSheets(), printDate()));
        QCOMPARE(bool(input), prints);
        // For a kind that doesn't print, the comparison above is the whole test, and there is no
        // input to dereference.
        if (!input)
            return;
        QCOMPARE(input->name, QStringLiteral("N/A"));
        QCOMPARE(input->birthDate, QString());
        QCOMPARE(input->birthTime, QString());
        QVERIFY(!input->footerSentence);
        // A KpDetails request comes back labelled as Kp; the other kinds that print keep the type
        // they were asked for.
        QCOMPARE(input->documentType, type == PrintDocumentType::KpDetails ? PrintDocumentType::Kp : type);
    }

    // The builder takes a plain QObject pointer, so the compiler can't catch a view model of the
    // wrong kind. A mismatch must end like a null pointer, with an empty input, even for the KP
    // view model that is marked as having data.
    void aViewModelOfAnotherKindCountsAsNone() {
        ViewModels vms;
        QVERIFY(!await(
            PrintInputBuilder::buildInputFor(PrintDocumentType::AshtakaVarga, &vms.kp, {}, printDate())));
        QVERIFY(!await(
            PrintInputBuilder::buildInputFor(PrintDocumentType::Kp, &vms.ashtakaVarga, {}, printDate())));
        QVERIFY(!await(
            PrintInputBuilder::buildInputFor(PrintDocumentType::AshtakaVarga, nullptr, {}, printDate())));
    }

    // The optional keeps a text that was never set apart from one set to nothing. For the header
    // line the two differ: an empty one gives an empty title, an absent one the product name. For
    // the footer they don't: absent, empty and blank all fall back to the product name. " Kandy "
    // is trimmed to "Kandy" before the bullet and the date are added.
    void headerTexts_data() {
        QTest::addColumn<std::optional<QString>>("headerLine1");
        QTest::addColumn<std::optional<QString>>("footer");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("footerText");
        const QString product = QStringLiteral("Nerivale Cloud  •  ") + today();
        QTest::newRow("empty header line prints no title")
            << std::optional<QString>(QString()) << std::optional<QString>() << QString() << product;
        QTest::newRow("absent header line prints the product")
            << std::optional<QString>() << std::optional<QString>(QString())
            << QStringLiteral("Nerivale Cloud") << product;
        QTest::newRow("a footer of spaces prints the product")
            << std::optional<QString>(QStringLiteral("Dr. Perera"))
            << std::optional<QString>(QStringLiteral("   ")) << QStringLiteral("Dr. Perera") << product;
        QTest::newRow("a footer is trimmed") << std::optional<QString>(QStringLiteral("A"))
                                             << std::optional<QString>(QStringLiteral(" Kandy "))
                                             << QStringLiteral("A") << QStringLiteral("Kandy  •  ") + today();
    }

    void headerTexts() {
        QFETCH(std::optional<QString>, headerLine1);
        QFETCH(std::optional<QString>, footer);
        QFETCH(QString, title);
        QFETCH(QString, footerText);
        HoroscopeSettings settings;
        settings.profileText.headerLine1 = headerLine1;
        settings.profileText.footerText = footer;
        // The settings must be saved before the build, because the builder isn't handed them and
        // reads what is stored. AshtakaVarga serves as the kind because it prints without a chart.
        saveSettings(settings);
        ViewModels vms;
        const Input input = await(PrintInputBuilder::buildInputFor(PrintDocumentType::AshtakaVarga,
                                                                   &vms.ashtakaVarga, {}, printDate()));
        QVERIFY(input);
        QCOMPARE(input->title, title);
        QCOMPARE(input->footerText, footerText);
    }

    // Alpha comes first in the text: red 12, green AB, blue EF with alpha 80 gives #8012ABEF. An
    // absent colour and an invalid QColor both become opaque white.
    void cellColours() {
        QCOMPARE(PrintInputBuilder::colorText(QColor(0xC0, 0xFF, 0xC0)), QStringLiteral("#FFC0FFC0"));
        QCOMPARE(PrintInputBuilder::colorText(QColor(0x12, 0xAB, 0xEF, 0x80)), QStringLiteral("#8012ABEF"));
        QCOMPARE(PrintInputBuilder::colorText(std::nullopt), QStringLiteral("#FFFFFFFF"));
        QCOMPARE(PrintInputBuilder::colorText(QColor()), QStringLiteral("#FFFFFFFF"));
    }

    // The bodies come first in every case. Of the indexes 13, 14, 20, 26, 37 and 38 used in the
    // test, the upagraha switch lets 14, 20 and 26 through and the lagna hora switch adds 37, even
    // with upagrahas off; 13 and 38 appear in no expected list.
    void bookGridRows_data() {
        QTest::addColumn<bool>("upagraha");
        QTest::addColumn<bool>("lagnaHora");
        QTest::addColumn<QStringList>("planets");
        const QStringList bodies{QStringLiteral("Su"), QStringLiteral("Mo")};
        QTest::newRow("neither: the bodies only") << false << false << bodies;
        QTest::newRow("upagrahas: up to 26")
            << true << false
            << bodies + QStringList{QStringLiteral("i14"), QStringLiteral("i20"), QStringLiteral("i26")};
        QTest::newRow("lagna hora: up to 37, each index once, in order")
            << false << true
            << bodies + QStringList{QStringLiteral("i14"), QStringLiteral("i20"), QStringLiteral("i26"),
                                    QStringLiteral("i37")};
    }

    void bookGridRows() {
        QFETCH(bool, upagraha);
        QFETCH(bool, lagnaHora);
        QFETCH(QStringList, planets);
        const auto row = [](const QString& planet) {
            TathKalaGridRowDto r;
            r.planet = planet;
            return r;
        };
        const auto point = [](int index) {
            SpecialPoint p;
            p.index = index;
            return p;
        };
        // Points and rows pair by position; a mode with more rows than points drops the extra rows.
        OrderedMap<MainGridMode, QList<TathKalaGridRowDto>> grid;
        grid.insertOrAssign(MainGridMode::AllBody, {row(QStringLiteral("Su")), row(QStringLiteral("Mo"))});
        // The rows pair with the points 37, 13 and 38 set below; the fourth row has no point and
        // must not turn up in the result.
        grid.insertOrAssign(MainGridMode::SpecialLagna,
                            {row(QStringLiteral("i37")), row(QStringLiteral("i13")),
                             row(QStringLiteral("i38")), row(QStringLiteral("extra"))});
        // Index 26 stands before 14 here and 20 comes in another mode, so the expected order 14,
        // 20, 26 shows that rows are sorted by index across modes.
        grid.insertOrAssign(MainGridMode::Upagraha, {row(QStringLiteral("i26")), row(QStringLiteral("i14"))});
        // Index 14 occurs a second time. The expected lists hold "i14" and not "i14 again", so the
        // Upagraha row is the one that is kept.
        grid.insertOrAssign(MainGridMode::SpecialSputa,
                            {row(QStringLiteral("i20")), row(QStringLiteral("i14 again"))});
        OrderedMap<MainGridMode, QList<SpecialPoint>> points;
        points.insertOrAssign(MainGridMode::SpecialLagna, {point(37), point(13), point(38)});
        points.insertOrAssign(MainGridMode::Upagraha, {point(26), point(14)});
        points.insertOrAssign(MainGridMode::SpecialSputa, {point(20), point(14)});
        auto result = std::make_shared<TathKalaCalculationResult>();
        result->tathKalaChart = ChartDto();
        result->specialPoints = points;
        result->rashiTables = VargaTables();
        result->rashiTables->gridRows = grid;

        DisplayChartSettings display;
        display.showUpagraha = upagraha;
        display.showLagnaHora = lagnaHora;
        QStringList got;
        for (const TathKalaGridRowDto& r : await(PrintInputBuilder::bookGridRows(result, display)))
            got << r.planet.value_or(QString());
        QCOMPARE(got, planets);
    }

    void defaultSheets() { QCOMPARE(PrintInputBuilder::defaultBookSheets(), (QList<int>{1, 2, 3, 4})); }
};

NV_TEST_CLASS(PrintInputBuilderTest)
#include "PrintInputBuilderTest.moc"
