/*
 * Renders the same input once under the light theme and once under the dark one, and compares the
 * two sets of pages pixel by pixel, in English and in Sinhala. Theme and language are both
 * program-wide state, so the order matters: set, render, restore, and only then compare.
 */
#include "../PrintFixture.h"
#include "NvTest.h"

#include "Services/Localization/LocalizationService.h"
#include "Services/Ui/UiThemeManager.h"

#include <QApplication>

// Print colours are the print palette's, never the theme's: the same pages rendered under a light and a
// dark theme are the same pixels.

using namespace nv;
using namespace nv::test;
using nv::ui::UiThemeManager;

namespace {

class PrintThemeTest : public QObject {
    Q_OBJECT

private slots:
    void pagesIgnoreTheTheme_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << QStringLiteral("en");
        QTest::newRow("Sinhala") << QStringLiteral("si-LK");
    }
    void pagesIgnoreTheTheme() {
        QFETCH(QString, language);
        LocalizationService::apply(language);
        auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
        const PrintDocumentInput input = sampleInput(3);
        // Stands in for the chart drawing with one flat colour at the requested size, so a
        // difference between the renderings can only come from the page drawing itself.
        const RenderChartBitmapFunc chart = [](int w, int h) {
            QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
            image.fill(QColor(250, 240, 200));
            return std::optional<QImage>(image);
        };

        UiThemeManager::apply(app, QStringLiteral("nv-light"));
        const QList<QImage> light = HoroscopePrintDocument::renderPreviewPages(input, chart, {}, 1);
        UiThemeManager::apply(app, QStringLiteral("nv-dark"));
        const QList<QImage> dark = HoroscopePrintDocument::renderPreviewPages(input, chart, {}, 1);
        // Restored before the checks, because a failed check leaves the function at once.
        UiThemeManager::apply(app, QStringLiteral("nv-light"));
        LocalizationService::apply(QStringLiteral("en"));

        // Both sizes are checked first, so the loop below cannot index past the end of either
        // list.
        QCOMPARE(light.size(), 2);
        QCOMPARE(dark.size(), 2);
        for (int i = 0; i < 2; ++i)
            QVERIFY2(light[i] == dark[i], qPrintable(QStringLiteral("page %1 differs").arg(i + 1)));
    }
};

} // namespace

NV_TEST_CLASS(PrintThemeTest)
#include "PrintThemeTest.moc"
