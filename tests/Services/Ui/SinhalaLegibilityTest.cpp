#include "NvTest.h"

#include "Controls/Horoscope/ChartRenderer.h"
#include "Controls/Horoscope/NatalChartControl.h"
#include "Services/Fonts/AppFonts.h"
#include "Services/Ui/UiThemeManager.h"
#include "Views/Controls/ElidedLabel.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGlyphRun>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>
#include <QRawFont>
#include <QTabBar>
#include <QTableView>
#include <QTextLayout>
#include <QVBoxLayout>

#include <functional>
#include <memory>

// Sinhala beside Latin must read at the same size: the body of a Sinhala letter at least as tall as the
// Latin x-height, in every face the interface and the charts draw with, and headings that space Latin
// letters must leave Sinhala syllables whole.

using namespace nv;
using namespace nv::ui;

namespace {

QApplication* app() {
    return qobject_cast<QApplication*>(QCoreApplication::instance());
}

struct Ink {
    double height = 0;
    QString family;
};

// The ink of `text` as Qt shapes it in `font`, with the face that drew it.
Ink inkOf(const QFont& font, const QString& text) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QRectF box;
    Ink ink;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        ink.family = run.rawFont().familyName();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size(); ++i)
            box |= run.rawFont().pathForGlyph(glyphs[i]).boundingRect().translated(positions[i]);
    }
    ink.height = box.height();
    return ink;
}

// Empty when the body of ක in `font` is at least as tall as its x; else what was measured.
QString shortSinhalaBody(const QFont& font) {
    const Ink ka = inkOf(font, QStringLiteral("ක"));
    const Ink x = inkOf(font, QStringLiteral("x"));
    if (ka.height >= x.height)
        return {};
    return QStringLiteral("ක %1 px in %2, x %3 px in %4 (%5 px)")
        .arg(ka.height)
        .arg(ka.family)
        .arg(x.height)
        .arg(x.family)
        .arg(font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF());
}

using Factory = std::function<QWidget*(QWidget* parent)>;

template <class W> Factory styled(const char* styleClass, const QString& text = QStringLiteral("x")) {
    return [=](QWidget* parent) {
        auto* w = new W(parent);
        if constexpr (std::is_base_of_v<QLabel, W> || std::is_base_of_v<QAbstractButton, W>)
            w->setText(text);
        if (*styleClass)
            w->setProperty("nvClass", QString::fromLatin1(styleClass));
        return w;
    };
}

// A frame of the class with a label in it, as badges and pills are built.
Factory framed(const char* styleClass) {
    return [=](QWidget* parent) -> QWidget* {
        auto* frame = new QFrame(parent);
        frame->setProperty("nvClass", QString::fromLatin1(styleClass));
        auto* label = new QLabel(QStringLiteral("x"), frame);
        (new QVBoxLayout(frame))->addWidget(label);
        return label;
    };
}

Factory tabs(const char* styleClass) {
    return [=](QWidget* parent) -> QWidget* {
        auto* widget = new QTabWidget(parent);
        widget->setProperty("nvClass", QString::fromLatin1(styleClass));
        widget->addTab(new QWidget, QStringLiteral("x"));
        return widget->tabBar();
    };
}

// A themed window holding one widget made by `factory`; the widget's polished font is the one it draws in.
struct ThemedWidget {
    ThemedWidget(const Factory& factory, double scale) {
        UiThemeManager::apply(app(), QStringLiteral("nv-dark"), scale);
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        widget = factory(window.get());
        layout->addWidget(widget->parentWidget() == window.get() ? widget : widget->parentWidget());
        window->show();
        window->ensurePolished();
        widget->ensurePolished();
    }
    std::unique_ptr<QWidget> window;
    QWidget* widget = nullptr;
};

// The column where ink starts and where it ends, against the colour of the top left pixel.
std::pair<int, int> inkColumns(const QImage& image) {
    const QRgb background = image.pixel(0, 0);
    int first = image.width();
    int last = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return {first, last};
}

} // namespace

class SinhalaLegibilityTest : public QObject {
    Q_OBJECT
private slots:
    void cleanupTestCase() { UiThemeManager::apply(app(), QStringLiteral("nv-dark"), 1.0); }

    void sinhalaBodyReachesTheLatinXHeight_data() {
        QTest::addColumn<Factory>("factory");
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("pixelSize"); // 0: the size the style gives the widget

        const QList<std::pair<const char*, Factory>> classes{
            {"plain label", styled<QLabel>("")},
            {"sectionTitle", styled<QLabel>("sectionTitle")},
            {"tableHeader", styled<QLabel>("tableHeader")},
            {"denseText", styled<QLabel>("denseText")},
            {"denseHeader", styled<QLabel>("denseHeader")},
            {"denseCell", styled<QLabel>("denseCell")},
            {"panelHeadLabel", styled<QLabel>("panelHeadLabel")},
            {"kvKey", styled<QLabel>("kvKey")},
            {"kvValue", styled<QLabel>("kvValue")},
            {"pill", framed("pill leaf")},
            {"methodChip", framed("methodChip")},
            {"resultPill", framed("resultPill good")},
            {"push button", styled<QPushButton>("")},
            {"rowButton", styled<QPushButton>("rowButton")},
            {"displayBtn", styled<QPushButton>("displayBtn")},
            {"foldToggle", styled<QPushButton>("foldToggle")},
            {"moduleTab", styled<QRadioButton>("moduleTab")},
            {"NvSegmentedRadioButton", styled<QRadioButton>("NvSegmentedRadioButton")},
            {"check box", styled<QCheckBox>("")},
            {"combo box", styled<QComboBox>("")},
            {"line edit", styled<QLineEdit>("")},
            {"tab bar", tabs("")},
            {"leftTabs", tabs("leftTabs")},
            {"subTabs", tabs("subTabs")},
            {"table header",
             [](QWidget* parent) -> QWidget* { return (new QTableView(parent))->horizontalHeader(); }},
        };
        for (const double scale : {0.9, 1.0, 1.3}) {
            for (const auto& [name, factory] : classes)
                QTest::addRow("%s at %.1f", name, scale) << factory << scale << 0;
            // The chart face on screen draws in the control's own font at the label and body sizes of a
            // 500 by 300 chart, raised with the text size.
            for (const int size : {9, 11})
                QTest::addRow("chart on screen, %d px at %.1f", size, scale)
                    << styled<NatalChartControl>("") << scale
                    << int(std::lround(size * std::max(scale, 1.0)));
        }
    }

    void sinhalaBodyReachesTheLatinXHeight() {
        QFETCH(Factory, factory);
        QFETCH(double, scale);
        QFETCH(int, pixelSize);
        const ThemedWidget themed(factory, scale);
        QFont font = themed.widget->font();
        if (pixelSize > 0)
            font.setPixelSize(pixelSize);
        const QString fault = shortSinhalaBody(font);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    void chartPicturesDrawSinhalaAsLargeAsLatin_data() {
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<bool>("bold");
        // The picture's house labels run from 8 to 15 px in bold, its bodies from 9 to 20 px.
        for (const int size : {8, 12, 15})
            QTest::addRow("label %d px", size) << size << true;
        for (const int size : {9, 14, 20})
            QTest::addRow("body %d px", size) << size << true;
        QTest::newRow("regular 12 px") << 12 << false;
    }

    void chartPicturesDrawSinhalaAsLargeAsLatin() {
        QFETCH(int, pixelSize);
        QFETCH(bool, bold);
        QFont font = AppFonts::font(ChartRenderer().fontFamily());
        font.setPixelSize(pixelSize);
        font.setBold(bold);
        const QString fault = shortSinhalaBody(font);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    void headingSpacingKeepsToLatin_data() {
        QTest::addColumn<bool>("elided");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("spaced");
        for (const bool elided : {false, true}) {
            const char* kind = elided ? "elided" : "label";
            QTest::addRow("%s: Sinhala heading", kind)
                << elided << QStringLiteral("සිංහල ජන්ම පත්‍රය") << false;
            QTest::addRow("%s: Latin heading", kind)
                << elided << QStringLiteral("PLANETARY POSITIONS") << true;
            QTest::addRow("%s: Sinhala heading with a code", kind)
                << elided << QStringLiteral("KP නිවේදක") << false;
        }
    }

    void headingSpacingKeepsToLatin() {
        QFETCH(bool, elided);
        QFETCH(QString, text);
        QFETCH(bool, spaced);
        // The same heading twice, the second with the spacing taken off by its own sheet. The panel heading
        // rule spaces a label; an elided line takes the same spacing from its own sheet.
        const auto width = [&](bool unspaced) {
            const Factory heading = elided ? Factory([&](QWidget* parent) -> QWidget* {
                auto* line = new ElidedLabel(parent);
                line->setText(text);
                line->setStyleSheet(QStringLiteral("* { letter-spacing: 1.2px; }"));
                return line;
            })
                                           : styled<QLabel>("panelHeadLabel", text);
            const ThemedWidget themed(heading, 1.0);
            if (unspaced)
                themed.widget->setStyleSheet(QStringLiteral("* { letter-spacing: 0px; }"));
            themed.widget->setFixedSize(640, 48);
            const auto [first, last] = inkColumns(themed.widget->grab().toImage());
            return last - first;
        };
        const int styled = width(false);
        const int plain = width(true);
        QVERIFY(plain > 0);
        if (spaced)
            QVERIFY2(styled >= plain + text.size() / 2,
                     qPrintable(QStringLiteral("%1 / %2").arg(styled).arg(plain)));
        else
            QCOMPARE(styled, plain);
    }
};

NV_TEST_CLASS(SinhalaLegibilityTest)
#include "SinhalaLegibilityTest.moc"
