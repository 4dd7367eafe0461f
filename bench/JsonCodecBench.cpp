// Decoding and encoding a chart-result text of about 300 KB through the wire codec, beside parsing the
// same text with QJsonDocument and walking it. The records are shaped like the calculated chart (rows
// of planets, cusps, grids, divisional charts keyed by name, the ashtakavarga table) until the
// program's own records land.

#include "Core/Serialization/CalcWire.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace bench {

using nv::CalcWireJsonContext;
using nv::JsonEnumTable;
using nv::JsonIn;
using nv::JsonTable;

enum class GridMode { AllBody = 0, BasicBody = 1, SpecialLagna = 2, Upagraha = 3 };

void describeJson(JsonEnumTable<GridMode>& t, JsonIn<CalcWireJsonContext>) {
    t.value("AllBody", GridMode::AllBody);
    t.value("BasicBody", GridMode::BasicBody);
    t.value("SpecialLagna", GridMode::SpecialLagna);
    t.value("Upagraha", GridMode::Upagraha);
}

struct Planet {
    QString code;
    QString name;
    double longitude = 0;
    double latitude = 0;
    double speed = 0;
    bool isRetrograde = false;
    int sign = 0;
    int house = 0;
    std::optional<QString> nakshatra;
    int pada = 0;
    QString starLord;
    QString subLord;
    bool operator==(const Planet&) const = default;
};

void describeJson(JsonTable<Planet>& t, JsonIn<CalcWireJsonContext>) {
    t.member("Code", &Planet::code);
    t.member("Name", &Planet::name);
    t.member("Longitude", &Planet::longitude);
    t.member("Latitude", &Planet::latitude);
    t.member("Speed", &Planet::speed);
    t.member("IsRetrograde", &Planet::isRetrograde);
    t.member("Sign", &Planet::sign);
    t.member("House", &Planet::house);
    t.member("Nakshatra", &Planet::nakshatra);
    t.member("Pada", &Planet::pada);
    t.member("StarLord", &Planet::starLord);
    t.member("SubLord", &Planet::subLord);
}

struct Cusp {
    int house = 0;
    double longitude = 0;
    QString sign;
    QString starLord;
    QString subLord;
    QString subSubLord;
    bool operator==(const Cusp&) const = default;
};

void describeJson(JsonTable<Cusp>& t, JsonIn<CalcWireJsonContext>) {
    t.member("House", &Cusp::house);
    t.member("Longitude", &Cusp::longitude);
    t.member("Sign", &Cusp::sign);
    t.member("StarLord", &Cusp::starLord);
    t.member("SubLord", &Cusp::subLord);
    t.member("SubSubLord", &Cusp::subSubLord);
}

struct GridRow {
    QString body;
    QString longitudeText;
    QString sign;
    QString nakshatra;
    QString lord;
    double rawLongitude = 0;
    std::optional<QString> bhavaBala;
    bool operator==(const GridRow&) const = default;
};

void describeJson(JsonTable<GridRow>& t, JsonIn<CalcWireJsonContext>) {
    t.member("Body", &GridRow::body);
    t.member("LongitudeText", &GridRow::longitudeText);
    t.member("Sign", &GridRow::sign);
    t.member("Nakshatra", &GridRow::nakshatra);
    t.member("Lord", &GridRow::lord);
    t.member("RawLongitude", &GridRow::rawLongitude);
    t.member("BhavaBala", &GridRow::bhavaBala);
}

struct Chart {
    nv::DateTime moment;
    double ayanamsa = 0;
    QList<Planet> planets;
    QList<Cusp> cusps;
    std::optional<nv::OrderedMap<QString, QList<Planet>>> vargas;
    bool operator==(const Chart&) const = default;
};

void describeJson(JsonTable<Chart>& t, JsonIn<CalcWireJsonContext>) {
    t.member("Moment", &Chart::moment);
    t.member("Ayanamsa", &Chart::ayanamsa);
    t.member("Planets", &Chart::planets);
    t.member("Cusps", &Chart::cusps);
    t.member("Vargas", &Chart::vargas);
}

struct ChartResult {
    Chart chart;
    std::optional<Chart> transit;
    nv::OrderedMap<GridMode, QList<GridRow>> specialPoints;
    QList<QList<int>> ashtakavarga;
    QList<QList<double>> aspectMatrix;
    QList<QString> yogas;
    bool operator==(const ChartResult&) const = default;
};

void describeJson(JsonTable<ChartResult>& t, JsonIn<CalcWireJsonContext>) {
    t.member("Chart", &ChartResult::chart);
    t.member("Transit", &ChartResult::transit);
    t.member("SpecialPoints", &ChartResult::specialPoints);
    t.member("Ashtakavarga", &ChartResult::ashtakavarga);
    t.member("AspectMatrix", &ChartResult::aspectMatrix);
    t.member("Yogas", &ChartResult::yogas);
}

const char* const Codes[] = {"Su", "Mo", "Ma", "Me", "Ju", "Ve", "Sa", "Ra", "Ke", "Ur", "Ne", "Pl"};
const char* const Names[] = {"Sun",    "Moon", "Mars", "Mercury", "Jupiter", "Venus",
                             "Saturn", "Rahu", "Ketu", "Uranus",  "Neptune", "Pluto"};

Planet planet(int i, int seed) {
    const double lon = std::fmod(i * 29.123456789 + seed * 3.3333333, 360.0);
    return Planet{QString::fromLatin1(Codes[i % 12]),
                  QString::fromLatin1(Names[i % 12]),
                  lon,
                  (i % 5) * 0.123456789 - 0.2,
                  1.0 / (i + seed + 1.0),
                  i % 4 == 3,
                  int(lon / 30) + 1,
                  (i + seed) % 12 + 1,
                  QStringLiteral("Uttara Phalguni"),
                  i % 4 + 1,
                  QString::fromLatin1(Codes[(i + 3) % 9]),
                  QString::fromLatin1(Codes[(i + 5) % 9])};
}

Chart chart(int seed, int vargaCount) {
    Chart c;
    c.moment = *nv::DateTime::fromParts(1990, 5, 1, 10, 20, 30, 0, nv::DateTime::Kind::Unspecified);
    c.ayanamsa = 23.7212345678;
    for (int i = 0; i < 12; ++i) {
        c.planets.append(planet(i, seed));
        c.cusps.append(Cusp{i + 1, std::fmod(i * 30.5 + seed, 360.0), QStringLiteral("Aries"),
                            QStringLiteral("Ke"), QStringLiteral("Ve"), QStringLiteral("Su")});
    }
    if (vargaCount > 0) {
        c.vargas.emplace();
        for (int d = 0; d < vargaCount; ++d) {
            QList<Planet> positions;
            for (int i = 0; i < 12; ++i)
                positions.append(planet(i, seed + d));
            c.vargas->insertOrAssign(QStringLiteral("D%1.1").arg(d + 1), positions);
        }
    }
    return c;
}

ChartResult makeResult() {
    ChartResult r;
    r.chart = chart(1, 44);
    r.transit = chart(7, 44);
    for (int m = 0; m < 4; ++m) {
        QList<GridRow> rows;
        for (int i = 0; i < 60; ++i)
            rows.append(GridRow{QString::fromLatin1(Names[i % 12]), QStringLiteral("12°34'56\""),
                                QStringLiteral("Simha"), QStringLiteral("Magha"), QStringLiteral("Ke"),
                                i * 17.25 + m,
                                i % 3 ? std::optional<QString>(QStringLiteral("7.5")) : std::nullopt});
        r.specialPoints.insertOrAssign(static_cast<GridMode>(m), rows);
    }
    for (int row = 0; row < 8; ++row) {
        QList<int> points;
        for (int s = 0; s < 12; ++s)
            points.append((row * 7 + s * 3) % 9);
        r.ashtakavarga.append(points);
    }
    for (int row = 0; row < 12; ++row) {
        QList<double> cells;
        for (int col = 0; col < 12; ++col)
            cells.append(row == col ? 0 : (row * 12 + col) * 0.25);
        r.aspectMatrix.append(cells);
    }
    for (int i = 0; i < 30; ++i)
        r.yogas.append(QStringLiteral("Gaja Kesari yoga: Jupiter in a kendra from the Moon & more"));
    return r;
}

const QByteArray& fixture() {
    static const QByteArray text = nv::CalcWire::encode(makeResult());
    return text;
}

void walk(const QJsonValue& v, double& sum) {
    switch (v.type()) {
    case QJsonValue::Object: {
        const QJsonObject o = v.toObject();
        for (auto it = o.begin(); it != o.end(); ++it) {
            sum += it.key().size();
            walk(it.value(), sum);
        }
        break;
    }
    case QJsonValue::Array:
        for (const QJsonValue& e : v.toArray())
            walk(e, sum);
        break;
    case QJsonValue::Double:
        sum += v.toDouble();
        break;
    case QJsonValue::String:
        sum += v.toString().size();
        break;
    case QJsonValue::Bool:
        sum += v.toBool();
        break;
    default:
        break;
    }
}

void BM_DecodeChartResult(benchmark::State& state) {
    const QByteArray& text = fixture();
    for (auto _ : state) {
        ChartResult r = nv::CalcWire::decode<ChartResult>(text);
        benchmark::DoNotOptimize(r);
    }
    state.SetBytesProcessed(state.iterations() * text.size());
    state.counters["bytes"] = double(text.size());
}
BENCHMARK(BM_DecodeChartResult)->Unit(benchmark::kMicrosecond);

void BM_EncodeChartResult(benchmark::State& state) {
    const ChartResult r = makeResult();
    qint64 size = 0;
    for (auto _ : state) {
        const QByteArray text = nv::CalcWire::encode(r);
        size = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(state.iterations() * size);
}
BENCHMARK(BM_EncodeChartResult)->Unit(benchmark::kMicrosecond);

void BM_QJsonDocumentParseAndWalk(benchmark::State& state) {
    const QByteArray& text = fixture();
    for (auto _ : state) {
        double sum = 0;
        const QJsonDocument doc = QJsonDocument::fromJson(text);
        walk(doc.object(), sum);
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_QJsonDocumentParseAndWalk)->Unit(benchmark::kMicrosecond);

} // namespace bench

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // The codec must read back exactly what it wrote, or the figures mean nothing.
    if (!(nv::CalcWire::decode<bench::ChartResult>(bench::fixture()) == bench::makeResult()))
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
