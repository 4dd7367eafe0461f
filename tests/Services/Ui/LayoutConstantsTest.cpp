/*
 * Checks the width threshold computed from the dense font size, which is size × 16.2 + 44 rounded
 * to a whole number. One test passes its own resource dictionary, the other reads the resources
 * that the theme manager has applied, so it has to apply a theme first and put the scale back
 * afterwards.
 */
#include "NvTest.h"

#include "Services/Ui/LayoutConstants.h"
#include "Services/Ui/UiThemeManager.h"

#include <QApplication>

#include <cmath>

using namespace nv;
using namespace nv::ui;

class LayoutConstantsTest : public QObject {
    Q_OBJECT
private slots:
    // The rows on both sides of a half tell rounding from cutting off: 254.6 must give 255, while
    // 238.4 must give 238. A missing or non-numeric size counts as 17.
    void dasaWidthThreshold_data() {
        QTest::addColumn<QVariant>("dense");
        QTest::addColumn<int>("threshold");
        QTest::newRow("12") << QVariant(12.0) << 238;                // 238.4
        QTest::newRow("13") << QVariant(13.0) << 255;                // 254.6
        QTest::newRow("14") << QVariant(14.0) << 271;                // 270.8
        QTest::newRow("fractional 19.55") << QVariant(19.55) << 361; // 360.71
        QTest::newRow("missing") << QVariant() << 319;               // 17 × 16.2 + 44 = 319.4
        QTest::newRow("not a number") << QVariant(QStringLiteral("large")) << 319;
    }

    void dasaWidthThreshold() {
        QFETCH(QVariant, dense);
        QFETCH(int, threshold);
        ResourceDictionary resources;
        // A decoy: a threshold taken from the body size would be 40 × 16.2 + 44 = 692, which no
        // row expects.
        resources.set(QStringLiteral("NvFontSizeBody"), 40.0);
        if (dense.isValid())
            resources.set(QStringLiteral("NvFontSizeDense"), dense);
        QCOMPARE(LayoutConstants::dasaWidthThreshold(resources), threshold);
    }

    void followsTheAppliedTextScale() {
        auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
        UiThemeManager::apply(app, QStringLiteral("nv-dark"), 1.0);
        const double dense = UiThemeManager::resources().value(QStringLiteral("NvFontSizeDense")).toDouble();
        QCOMPARE(LayoutConstants::dasaWidthThreshold(), int(std::nearbyint(dense * 16.2 + 44)));
        UiThemeManager::apply(app, QStringLiteral("nv-dark"), 1.5);
        const int scaled = LayoutConstants::dasaWidthThreshold();
        // Goes back to 1.0 before the last check, which would skip this line if it failed.
        UiThemeManager::apply(app, QStringLiteral("nv-dark"), 1.0);
        // With a dense size of 17 the threshold is 319 at scale 1.0, and 25.5 × 16.2 + 44 gives
        // 457 at 1.5.
        QVERIFY(scaled > int(std::nearbyint(dense * 16.2 + 44)));
    }
};

NV_TEST_CLASS(LayoutConstantsTest)
#include "LayoutConstantsTest.moc"
