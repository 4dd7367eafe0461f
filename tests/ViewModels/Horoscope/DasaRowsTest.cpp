/*
 * Checks the rows that dasa grids show and the small view models built around them. A DasaGridRow
 * is made from a period, or as a closing row that carries only a date, and the tests ask it where
 * a given day or the chart's moment falls within it. Today is always passed in, so the results
 * don't depend on the clock. The remaining tests cover the detail list that ends in a closing row,
 * the text and title of an entry chart, and the headers of the aspect matrix. The language is set
 * before each test because several expected texts are in English.
 */
#include "NvTest.h"

#include "Services/Localization/LocalizationService.h"
#include "ViewModels/Horoscope/AspectsViewModel.h"
#include "ViewModels/Horoscope/DasaDetailViewModel.h"
#include "ViewModels/Horoscope/DasaEntryChartViewModel.h"
#include "ViewModels/Horoscope/DasaGridRow.h"

#include <QSignalSpy>

using namespace nv;
using nv::ui::DasaGridRow;

namespace {

// The parts have to form a valid date, because the result is dereferenced without a check. The
// time is midnight unless an hour is given.
DateTime at(int year, int month, int day, int hour = 0, DateTime::Kind kind = DateTime::Kind::Unspecified) {
    return *DateTime::fromParts(year, month, day, hour, 0, 0, 0, kind);
}

DasaPeriodDto period(const DateTime& start, const DateTime& end, const char* name = "Ve") {
    return {QString::fromLatin1(name), start, end, 0};
}

} // namespace

// The test tables hold these types in columns, and QVariant needs them declared as metatypes
// before addColumn and QFETCH can use them.
Q_DECLARE_METATYPE(nv::DateTime)
Q_DECLARE_METATYPE(nv::ui::DasaGridRow)

class DasaRowsTest : public QObject {
    Q_OBJECT

private slots:
    void init() { LocalizationService::apply(QStringLiteral("en")); }

    void marksAgainstToday_data() {
        QTest::addColumn<DasaGridRow>("row");
        QTest::addColumn<DateTime>("today");
        QTest::addColumn<bool>("active");
        QTest::addColumn<bool>("passed");
        QTest::addColumn<bool>("future");
        QTest::addColumn<double>("progress");
        QTest::addColumn<double>("opacity");
        const DasaGridRow decade = DasaGridRow::fromPeriod(period(at(2020, 1, 1), at(2030, 1, 1)));
        // 1827 of 3653 days have gone by, which is 0.5001 and lies within the tolerance of the
        // check.
        QTest::newRow("running, about half through")
            << decade << at(2025, 1, 1) << true << false << false << 0.5 << 1.0;
        QTest::newRow("ended yesterday") << decade << at(2030, 1, 2) << false << true << false << 1.0 << 0.5;
        // The end does not belong to the period: at that very moment the row is passed, its
        // progress is 1 and it is dimmed to half opacity.
        QTest::newRow("ending today at midnight counts as passed")
            << decade << at(2030, 1, 1) << false << true << false << 1.0 << 0.5;
        const DasaGridRow endsLaterToday =
            DasaGridRow::fromPeriod(period(at(2020, 1, 1), at(2030, 1, 1, 15)));
        // The end is at 15:00 and today is taken at midnight, so the row is still active even
        // though both fall on the same date.
        QTest::newRow("ending later today is still running")
            << endsLaterToday << at(2030, 1, 1) << true << false << false << 0.99998 << 1.0;
        QTest::newRow("starting after today")
            << decade << at(2019, 6, 1) << false << false << true << 0.0 << 1.0;
        // The start does belong to the period, so the row is active with a progress of 0.
        QTest::newRow("starting today is running")
            << decade << at(2020, 1, 1) << true << false << false << 0.0 << 1.0;
        const DasaGridRow empty = DasaGridRow::fromPeriod(period(at(2020, 1, 1), at(2020, 1, 1)));
        QTest::newRow("zero length") << empty << at(2019, 1, 1) << false << false << true << 0.0 << 1.0;
        // A closing row has no length. It counts as future even in 2040, ten years after its date,
        // so it is never dimmed or marked as running.
        QTest::newRow("closing row") << DasaGridRow::boundary(at(2030, 1, 1)) << at(2040, 1, 1) << false
                                     << false << true << 0.0 << 1.0;
    }
    void marksAgainstToday() {
        QFETCH(DasaGridRow, row);
        QFETCH(DateTime, today);
        QTEST(row.isActive(today), "active");
        QTEST(row.isPassed(today), "passed");
        QTEST(row.isFuture(today), "future");
        QFETCH(double, progress);
        // Days don't divide evenly into years, so the fraction is compared with a tolerance. Over
        // ten years 0.001 is a little under four days.
        QVERIFY2(std::abs(row.progressFraction(today) - progress) < 0.001,
                 qPrintable(QString::number(row.progressFraction(today))));
        QTEST(row.rowOpacity(today), "opacity");
    }

    void partBeforeTheChartMoment_data() {
        QTest::addColumn<DasaGridRow>("row");
        QTest::addColumn<double>("fraction");
        const DasaPeriodDto decade = period(at(2020, 1, 1), at(2030, 1, 1));
        // At noon on 1 January 2025, 1827.5 of 3653 days lie before the moment, about 0.5003.
        QTest::newRow("moment half way") << DasaGridRow::fromPeriod(decade, at(2025, 1, 1, 12)) << 0.5;
        QTest::newRow("moment before the start") << DasaGridRow::fromPeriod(decade, at(2010, 1, 1)) << 0.0;
        QTest::newRow("moment after the end") << DasaGridRow::fromPeriod(decade, at(2040, 1, 1)) << 1.0;
        QTest::newRow("no moment") << DasaGridRow::fromPeriod(decade) << 0.0;
        // The moment is after the end, yet the result is 0 and not 1: with no length there is
        // nothing to divide by.
        QTest::newRow("zero length") << DasaGridRow::fromPeriod(period(at(2020, 1, 1), at(2020, 1, 1)),
                                                                at(2025, 1, 1))
                                     << 0.0;
        QTest::newRow("closing row") << DasaGridRow::boundary(at(2030, 1, 1)) << 0.0;
    }
    void partBeforeTheChartMoment() {
        QFETCH(DasaGridRow, row);
        QFETCH(double, fraction);
        QVERIFY2(std::abs(row.preBirthFraction() - fraction) < 0.001,
                 qPrintable(QString::number(row.preBirthFraction())));
    }

    // A closing row starts and ends on the same date, has no name and can't be drilled into.
    // Equality of rows takes in the chart moment but not the kind of the dates.
    void closingRowAndEquality() {
        const DasaGridRow closing = DasaGridRow::boundary(at(2030, 1, 1));
        QVERIFY(!closing.canDrill());
        QCOMPARE(closing.endDate(), closing.date);
        QVERIFY(closing.name.isEmpty());

        const DasaPeriodDto decade = period(at(2020, 1, 1), at(2030, 1, 1), "Ra");
        QVERIFY(DasaGridRow::fromPeriod(decade, at(2025, 1, 1)) != DasaGridRow::fromPeriod(decade));
        // The start is marked as local and the end as UTC, while the other row has neither mark.
        // The rows still count as equal because their date parts agree.
        const DasaPeriodDto local =
            period(at(2020, 1, 1, 0, DateTime::Kind::Local), at(2030, 1, 1, 0, DateTime::Kind::Utc), "Ra");
        QCOMPARE(DasaGridRow::fromPeriod(local), DasaGridRow::fromPeriod(decade));
        QCOMPARE(DasaGridRow::fromPeriod(decade).name,
                 LocalizationService::getBodyAbbreviation(QStringLiteral("Ra")));
    }

    void detailRowsCloseAtTheLastPeriodsEnd() {
        // With no periods there is no last end, so no closing row is added either.
        QVERIFY(ui::DasaDetailViewModel({}).mahaDasaRows().isEmpty());
        const ui::DasaDetailViewModel detail({period(at(2000, 1, 1), at(2006, 1, 1), "Su"),
                                              period(at(2006, 1, 1), at(2016, 1, 1), "Mo"),
                                              period(at(2016, 1, 1), at(2023, 1, 1), "Ma")});
        QCOMPARE(detail.title(), QStringLiteral("Dasa Analysis"));
        // Three periods and the closing row, which takes the end of the last one, 2023.
        QCOMPARE(detail.mahaDasaRows().size(), 4);
        QCOMPARE(detail.mahaDasaRows().last(), DasaGridRow::boundary(at(2023, 1, 1)));
        // The detail list gives its rows no chart moment, so no part of them is shown as lying
        // before the birth.
        QVERIFY(!detail.mahaDasaRows().first().birthDate);
    }

    void entryChartInformationText() {
        TathKalaExtraDetailsDto extra;
        extra.siderealTime = QStringLiteral("01:02:03");
        // The values are given by position, with Karana (Bava) before Yoga (Siddha). The text
        // prints them the other way round, so a swapped pair would show up here.
        PanchangaDto panchanga{QStringLiteral("06:04"),  QStringLiteral("18:21"),
                               QStringLiteral("06:05"),  QStringLiteral("Shukla Panchami"),
                               QStringLiteral("Bava"),   QStringLiteral("Siddha"),
                               QStringLiteral("Rohini"), QStringLiteral("Jupiter")};
        QCOMPARE(
            ui::DasaEntryChartViewModel::buildInfoText(extra, panchanga),
            QStringLiteral(
                "Sidereal Time: 01:02:03\nSunrise: 06:04\nSunset: 18:21\nNext Sunrise: 06:05\n\n"
                "Thithi: Shukla Panchami\nYoga: Siddha\nKarana: Bava\nNakshatra: Rohini\nHora: Jupiter"));
        // A missing value leaves its label with nothing behind it, so the number and order of the
        // lines stay the same. The missing extra details do the same to the first line.
        panchanga.yoga.reset();
        QCOMPARE(ui::DasaEntryChartViewModel::buildInfoText(std::nullopt, panchanga),
                 QStringLiteral(
                     "Sidereal Time: \nSunrise: 06:04\nSunset: 18:21\nNext Sunrise: 06:05\n\n"
                     "Thithi: Shukla Panchami\nYoga: \nKarana: Bava\nNakshatra: Rohini\nHora: Jupiter"));

        ui::DasaEntryChartViewModel vm(QStringLiteral("Entry"), ChartDto(), extra, panchanga);
        QSignalSpy changed(&vm, &ui::ViewModelBase::propertyChanged);
        // Setting the title it already has sends no signal, so bound views aren't told of a change
        // that didn't happen.
        vm.setTitle(QStringLiteral("Entry"));
        QCOMPARE(changed.count(), 0);
        vm.setTitle(QStringLiteral("Other"));
        QCOMPARE(changed.count(), 1);
    }

    // The matrix is square, so the column headers are the planets of the rows in the same order.
    // An update without rows has to clear both, or old headers would stand over an empty grid.
    void aspectMatrixHeadersFollowTheRows() {
        ui::AspectsViewModel vm;
        AspectMatrixRow sun;
        sun.planet = QStringLiteral("Su");
        AspectMatrixRow moon;
        moon.planet = QStringLiteral("Mo");
        vm.update(QList<AspectMatrixRow>{sun, moon});
        QCOMPARE(vm.headers(), (QStringList{QStringLiteral("Su"), QStringLiteral("Mo")}));
        vm.update(std::nullopt);
        QVERIFY(vm.rows().isEmpty());
        QVERIFY(vm.headers().isEmpty());
    }
};

NV_TEST_CLASS(DasaRowsTest)
#include "DasaRowsTest.moc"
