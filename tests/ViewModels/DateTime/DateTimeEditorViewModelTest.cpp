/*
 * Feeds the date and time editor with empty, fractional and out-of-range fields and checks that a
 * valid moment comes out, that notices are raised for real changes and that fractions of a second
 * are dropped. Each field is an optional decimal, null when empty, and value() combines the six
 * into one moment. Fractions are rounded first, then the number is brought into its range, and the
 * day is limited by the resulting year and month.
 */
#include "NvTest.h"

#include "ViewModels/DateTime/DateTimeEditorViewModel.h"

#include <QSignalSpy>

using namespace nv;
using nv::ui::DateTimeEditorViewModel;

namespace {

/// "" is an empty field.
DateTimeEditorViewModel::Field field(const QString& text) {
    if (text.isEmpty())
        return std::nullopt;
    return Decimal::parse(text);
}

} // namespace

class DateTimeEditorViewModelTest : public QObject {
    Q_OBJECT

private slots:
    void anyFieldsGiveAValidMoment_data() {
        QTest::addColumn<QStringList>("fields"); // year, month, day, hour, minute, second
        QTest::addColumn<QString>("moment");
        // An empty field has its own default: year 2000, month 1, day 1 and zero for the time
        // fields.
        QTest::newRow("all empty") << QStringList{"", "", "", "", "", ""} << "2000-01-01T00:00:00";
        QTest::newRow("31 February 2023 is its last day")
            << QStringList{"2023", "2", "31", "", "", ""} << "2023-02-28T00:00:00";
        QTest::newRow("31 February 2024 is the leap day")
            << QStringList{"2024", "2", "31", "", "", ""} << "2024-02-29T00:00:00";
        QTest::newRow("month 0 is January")
            << QStringList{"2024", "0", "", "", "", ""} << "2024-01-01T00:00:00";
        QTest::newRow("month 13 is December")
            << QStringList{"2024", "13", "", "", "", ""} << "2024-12-01T00:00:00";
        QTest::newRow("year 0 is year 1") << QStringList{"0", "", "", "", "", ""} << "0001-01-01T00:00:00";
        QTest::newRow("year 12000 is 9999")
            << QStringList{"12000", "", "", "", "", ""} << "9999-01-01T00:00:00";
        QTest::newRow("beyond 32 bits counts as the nearer bound")
            << QStringList{"99999999999999999999", "-99999999999999999999", "", "", "", ""}
            << "9999-01-01T00:00:00";
        // Halves round to the even number: 23.5 becomes 24, which is beyond the last hour and so
        // ends at 23, while 22.5 becomes 22 and stays.
        QTest::newRow("hour 23.5 rounds to 24, then 23")
            << QStringList{"2024", "5", "5", "23.5", "", ""} << "2024-05-05T23:00:00";
        QTest::newRow("hour 22.5 rounds to the even 22")
            << QStringList{"2024", "5", "5", "22.5", "", ""} << "2024-05-05T22:00:00";
        QTest::newRow("minute 59.5 rounds to 60, then 59")
            << QStringList{"2024", "5", "5", "1", "59.5", "-3"} << "2024-05-05T01:59:00";
        // Month 1.5 rounds to 2 and day 2.5 to 2, giving 2 February.
        QTest::newRow("day 2.5 rounds to 2 within a rounded month")
            << QStringList{"2024", "1.5", "2.5", "", "", ""} << "2024-02-02T00:00:00";
    }
    void anyFieldsGiveAValidMoment() {
        QFETCH(QStringList, fields);
        QFETCH(QString, moment);
        // Starts from values found in none of the expected moments, so a field that a setter
        // failed to replace would show up in the result.
        DateTimeEditorViewModel vm(*DateTime::fromParts(1999, 9, 9, 9, 9, 9));
        vm.setYear(field(fields.at(0)));
        vm.setMonth(field(fields.at(1)));
        vm.setDay(field(fields.at(2)));
        vm.setHour(field(fields.at(3)));
        vm.setMinute(field(fields.at(4)));
        vm.setSecond(field(fields.at(5)));
        QCOMPARE(vm.value().toIsoString(), moment);
        QCOMPARE(vm.value().kind(), DateTime::Kind::Unspecified);
    }

    void onlyARealChangeIsAnnounced() {
        DateTimeEditorViewModel vm(*DateTime::fromParts(2024, 5, 5, 5, 5, 5));
        QSignalSpy changing(&vm, &ui::ViewModelBase::propertyChanging);
        QSignalSpy changed(&vm, &ui::ViewModelBase::propertyChanged);
        // 5.0 and 5 are the same number, so this is no change even though the text differs.
        vm.setHour(Decimal::parse(QStringLiteral("5.0")));
        QCOMPARE(changed.size(), 0);
        // Clearing the field is the first change and clearing it again is none; going back to 5 is
        // the second. That makes two notices of each kind.
        vm.setHour(std::nullopt);
        vm.setHour(std::nullopt);
        vm.setHour(Decimal(5));
        QCOMPARE(changing.size(), 2);
        QCOMPARE(changed.size(), 2);
        QCOMPARE(changed.first().first().toString(), QStringLiteral("Hour"));
    }

    void aMomentsFractionIsDropped() {
        // The added ticks give the moment a fraction of a second. The editor has no field for it,
        // so second() must be exactly 45 and the resulting moment must end there.
        const DateTime moment(DateTime::fromParts(2024, 5, 5, 14, 30, 45)->ticks() + 7'500'000,
                              DateTime::Kind::Local);
        DateTimeEditorViewModel vm(moment);
        QCOMPARE(vm.second(), std::optional<Decimal>(Decimal(45)));
        QCOMPARE(vm.value().toIsoString(), QStringLiteral("2024-05-05T14:30:45"));
    }
};

NV_TEST_CLASS(DateTimeEditorViewModelTest)
#include "DateTimeEditorViewModelTest.moc"
