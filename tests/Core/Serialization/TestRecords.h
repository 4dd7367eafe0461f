/*
 * Supplies the records that the codec tests encode and decode, each paired with a describeJson
 * overload that ties JSON names to its members. The JsonIn parameter lists the contexts a type may
 * be used in: the file records belong to three, the others to the wire alone. Members are written
 * in the order they are registered, so moving a line changes the expected texts. The defaults
 * matter too, since several tests tell a missing member from a given one by them.
 */
#pragma once

// Small records shaped like the program's own, described to the codecs the way real records are.

#include "Core/Serialization/CalcWire.h"
#include "Core/Serialization/CoreJsonContext.h"
#include "Core/Serialization/NvJsonContext.h"

#include <cmath>
#include <limits>

namespace nvtest {

using nv::CalcWireJsonContext;
using nv::CoreJsonContext;
using nv::JsonEnumTable;
using nv::JsonIn;
using nv::JsonTable;
using nv::NvJsonContext;

// The numbers are fixed because a member of this type travels as its number; the names registered
// below serve as dictionary keys.
enum class GridMode { AllBody = 0, BasicBody = 1, SpecialLagna = 2 };

inline void describeJson(JsonEnumTable<GridMode>& t, JsonIn<CalcWireJsonContext>) {
    t.value("AllBody", GridMode::AllBody);
    t.value("BasicBody", GridMode::BasicBody);
    t.value("SpecialLagna", GridMode::SpecialLagna);
}

struct Point {
    QString code;
    double longitude = 0;
    bool isRetrograde = false;
    bool operator==(const Point&) const = default;
};

inline void describeJson(JsonTable<Point>& t, JsonIn<CalcWireJsonContext>) {
    t.member("Code", &Point::code);
    t.member("Longitude", &Point::longitude);
    t.member("IsRetrograde", &Point::isRetrograde);
}

/// One member of every shape the wire carries.
struct Sample {
    bool useMidKP = false;
    // Differs from zero, so a test can tell a member that was missing from one that was read as 0.
    int count = 7;
    qint64 big = 0;
    double value = 0;
    std::optional<double> maybe;
    std::optional<int> maybeInt;
    // Tells a missing name, which keeps this text, from a null one, which reads as an empty
    // string.
    QString name = QStringLiteral("default");
    std::optional<QString> note;
    nv::DateTime moment;
    GridMode mode = GridMode::AllBody;
    QList<double> values;
    std::optional<QList<Point>> points;
    std::optional<Point> origin;
    nv::OrderedMap<GridMode, QList<Point>> byMode;
    nv::OrderedMap<int, double> byNumber;
    nv::OrderedMap<QString, QString> byName;
    std::optional<nv::IntSet> codes;
    double longitude = 0;

    // Cuts the quotient toward zero and counts from 1: 95 / 30 is 3.17, which gives 4. Longitudes
    // from 0 up to but not including 360 give 1 to 12.
    int sign() const { return int(longitude / 30) + 1; }
    bool operator==(const Sample&) const = default;
};

inline void describeJson(JsonTable<Sample>& t, JsonIn<CalcWireJsonContext>) {
    t.member("UseMidKP", &Sample::useMidKP);
    t.member("Count", &Sample::count);
    t.member("Big", &Sample::big);
    t.member("Value", &Sample::value);
    t.member("Maybe", &Sample::maybe);
    t.member("MaybeInt", &Sample::maybeInt);
    t.member("Name", &Sample::name);
    t.member("Note", &Sample::note);
    t.member("Moment", &Sample::moment);
    t.member("Mode", &Sample::mode);
    t.member("Values", &Sample::values);
    t.member("Points", &Sample::points);
    t.member("Origin", &Sample::origin);
    t.member("ByMode", &Sample::byMode);
    t.member("ByNumber", &Sample::byNumber);
    t.member("ByName", &Sample::byName);
    t.member("Codes", &Sample::codes);
    t.member("Longitude", &Sample::longitude);
    // Has a getter and no setter, so it is written but ignored on read. A test expects it to close
    // the object right after longitude, so a new member belongs further up.
    t.computed("Sign", &Sample::sign);
}

/// A chain of objects, to test the nesting limit on write.
struct Chain {
    // A null pointer ends the chain. The defaulted comparison compares the pointers, not the
    // objects behind them.
    std::shared_ptr<const Chain> next;
    bool operator==(const Chain&) const = default;
};

inline void describeJson(JsonTable<Chain>& t, JsonIn<CalcWireJsonContext>) {
    t.member("Next", &Chain::next);
}

/// A section of a settings-like file record.
struct FileSection {
    QString fontName = QStringLiteral("Abhaya Libre");
    int size = 12;
    bool operator==(const FileSection&) const = default;
};

inline void describeJson(JsonTable<FileSection>& t,
                         JsonIn<CalcWireJsonContext, NvJsonContext, CoreJsonContext>) {
    t.member("FontName", &FileSection::fontName);
    t.member("Size", &FileSection::size);
}

/// A per-user file record: window state with a few settings-class shapes.
struct FileRecord {
    // A position starts out as NaN, which JSON numbers cannot express. The file codecs therefore
    // fail on a record until both x and y are set, while the wire writes NaN as a string.
    double x = std::numeric_limits<double>::quiet_NaN();
    double y = std::numeric_limits<double>::quiet_NaN();
    double width = 1180;
    double height = 760;
    bool isMaximized = false;
    std::optional<double> fontScale;
    std::optional<QString> theme = QStringLiteral("nv-dark");
    std::optional<FileSection> section = FileSection{};
    QList<double> stars = {0.78, 1.4};
    // Two sections rather than none, so that a list read from a file can be seen to replace them
    // and not to be added to them.
    std::optional<QList<FileSection>> printSlots = QList<FileSection>{FileSection{}, FileSection{}};
    nv::OrderedMap<QString, QList<QString>> widths;
    int latitudeDirection = 0;
    double latitudeDegrees = 6.9;

    // Direction 1 turns the degrees negative; other values leave them as they are.
    double latitude() const { return latitudeDirection == 1 ? -latitudeDegrees : latitudeDegrees; }
    // Splits the sign from the size so that the degrees are not negative: -6.5 becomes direction 1
    // and 6.5 degrees, and latitude() joins them again. Zero gets direction 0.
    void setLatitude(double value) {
        latitudeDirection = value < 0 ? 1 : 0;
        latitudeDegrees = std::abs(value);
    }
};

inline void describeJson(JsonTable<FileRecord>& t,
                         JsonIn<CalcWireJsonContext, NvJsonContext, CoreJsonContext>) {
    t.member("X", &FileRecord::x);
    t.member("Y", &FileRecord::y);
    t.member("Width", &FileRecord::width);
    t.member("Height", &FileRecord::height);
    t.member("IsMaximized", &FileRecord::isMaximized);
    t.member("FontScale", &FileRecord::fontScale);
    t.member("Theme", &FileRecord::theme);
    t.member("Section", &FileRecord::section);
    t.member("Stars", &FileRecord::stars);
    t.member("PrintSlots", &FileRecord::printSlots);
    t.member("Widths", &FileRecord::widths);
    // One state goes out as three members: for -6.5 the text has Latitude -6.5, LatitudeDirection
    // 1 and LatitudeDegrees 6.5. A text edited by hand has to keep them in agreement.
    t.property("Latitude", &FileRecord::latitude, &FileRecord::setLatitude);
    t.member("LatitudeDirection", &FileRecord::latitudeDirection);
    t.member("LatitudeDegrees", &FileRecord::latitudeDegrees);
}

/// Wire text of a value, as a string for comparisons.
template <class T> QString wire(const T& value) {
    return QString::fromUtf8(nv::CalcWire::encode(value));
}

} // namespace nvtest
