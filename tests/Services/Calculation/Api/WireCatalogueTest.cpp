/*
 * Tests the catalogue of wire types: that it is closed, meaning the types its members use are
 * listed too, and that its counts by kind hold. Two local records, described for JSON like
 * catalogue types, are appended to a copy of the entries to provoke faults, which closureFaults
 * returns as texts.
 */
#include "NvTest.h"

#include "Services/Calculation/Api/WireCatalogue.h"

#include <QUuid>

using namespace nv;

namespace {

// A record outside the catalogue, and one whose members reach outside it.
struct Stray {
    int value = 0;
    bool operator==(const Stray&) const = default;
};
inline void describeJson(JsonTable<Stray>& t, JsonIn<CalcWireJsonContext>) {
    t.member("Value", &Stray::value);
}

// Stray sits inside optional, list and map wrappers here, so the check has to look through them to
// find it.
struct Leaky {
    std::optional<QList<std::optional<Stray>>> strays;
    QUuid id;
    std::optional<OrderedMap<QString, Stray>> byName;
    int count = 0;
    bool operator==(const Leaky&) const = default;
};
inline void describeJson(JsonTable<Leaky>& t, JsonIn<CalcWireJsonContext>) {
    t.member("Strays", &Leaky::strays);
    t.member("Id", &Leaky::id);
    t.member("ByName", &Leaky::byName);
    t.member("Count", &Leaky::count);
}

} // namespace

class WireCatalogueTest : public QObject {
    Q_OBJECT
private slots:
    void catalogueIsClosed() {
        QCOMPARE(WireCatalogue::closureFaults(WireCatalogue::entries()), QStringList());
    }

    void kindsAreCounted() {
        int records = 0, valueRecords = 0, classes = 0, enumerations = 0;
        for (const auto& e : WireCatalogue::entries()) {
            switch (e.kind) {
            case WireTypeKind::Record:
                ++records;
                break;
            case WireTypeKind::ValueRecord:
                ++valueRecords;
                break;
            case WireTypeKind::Class:
                ++classes;
                break;
            case WireTypeKind::Enumeration:
                ++enumerations;
                break;
            }
        }
        // One of the 94 is a value record, which leaves 93 plain ones. Adding or removing a
        // catalogue type means changing these numbers with it.
        QCOMPARE(records + valueRecords, 94);
        QCOMPARE(valueRecords, 1);
        QCOMPARE(classes, 11);
        QCOMPARE(enumerations, 13);
    }

    void unlistedMemberTypesAreFaults() {
        auto entries = WireCatalogue::entries();
        entries.push_back(WireCatalogue::entry<Leaky>("Leaky", WireTypeKind::Record));
        // Faults come in the order of the member table. Count, a plain int, needs no entry.
        QCOMPARE(WireCatalogue::closureFaults(entries),
                 (QStringList{"Leaky.Strays", "Leaky.Id", "Leaky.ByName"}));

        entries.push_back(WireCatalogue::entry<Stray>("Stray", WireTypeKind::Record));
        // Listing Stray settles both Strays and ByName; Id remains because QUuid is still
        // unlisted.
        QCOMPARE(WireCatalogue::closureFaults(entries), QStringList{"Leaky.Id"});
    }

    void repeatsAndWrongKindsAreFaults() {
        auto entries = WireCatalogue::entries();
        // The second entry has a new name but the same C++ type, so repeats are found by type.
        entries.push_back(WireCatalogue::entry<Stray>("Stray", WireTypeKind::Enumeration));
        entries.push_back(WireCatalogue::entry<Stray>("Stray again", WireTypeKind::Record));
        QCOMPARE(WireCatalogue::closureFaults(entries),
                 (QStringList{"Stray: kind", "Stray again: listed twice"}));
    }
};

NV_TEST_CLASS(WireCatalogueTest)
#include "WireCatalogueTest.moc"
