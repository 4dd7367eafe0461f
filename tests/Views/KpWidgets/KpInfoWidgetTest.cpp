/*
 * Shows KpInfoWidget offscreen over a section view model filled with sample results and reads back
 * its labels, cells and sizes. The section index given to the view model decides whether the
 * ruling strip and edit buttons appear, while the facts are filled from the result passed to
 * setInfo(). No calculation service takes part: results go straight into the section, and an
 * edited time comes back through the section's timeCallback. Expected texts are mostly looked up
 * by key, so they depend on the language that init() sets.
 */
#include "KpSamples.h"
#include "NvTest.h"

#include "Services/Localization/LocalizationService.h"
#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/DateTime/DateTimeEditorViewModel.h"
#include "ViewModels/Kp/KpSectionDashboardViewModel.h"
#include "Views/Horoscope/Dialogs/DateTimeEditorWindow.h"
#include "Views/Horoscope/Regions/KpInfoWidget.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace nv;
using namespace nv::test;
using namespace nv::ui;

namespace {

QString localizedText(const char* key) {
    return LocalizationService::getString(QString::fromLatin1(key));
}

/// The widget inside a window of its own, as a dashboard holds it.
struct Hosted {
    // The window becomes the widget's parent through the layout and deletes it; the section is
    // only referred to and must outlive this struct. Sizes are valid on return, because the events
    // of the first layout have been processed.
    explicit Hosted(KpSectionDashboardViewModel& section, int width = 700) {
        auto* column = new QVBoxLayout(&window);
        widget = new KpInfoWidget;
        widget->setViewModel(&section);
        column->addWidget(widget);
        window.resize(width, 300);
        window.show();
        QCoreApplication::processEvents();
    }
    QWidget window;
    KpInfoWidget* widget = nullptr;
};

// Collects labels at any depth, hidden ones included, so a test that cares about visibility has to
// check it separately.
QStringList labels(const QWidget* parent) {
    QStringList texts;
    for (const QLabel* label : parent->findChildren<QLabel*>())
        texts << label->text();
    return texts;
}

} // namespace

/// The KP information widget offscreen: the ruling strip, the edit buttons and the flowing facts.
class KpInfoWidgetTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { UiThemeManager::apply(qApp, QStringLiteral("nv-light"), 1.0); }
    void init() { LocalizationService::apply(QStringLiteral("en")); }

    void theBirthSectionShowsFactsAlone() {
        KpSectionDashboardViewModel birth(0);
        // The sample carries five ruling planets, so the hidden strip is due to the section being
        // the birth one and not to a lack of planets.
        birth.setInfo(kpResult(KpChartKind::Natal, 5));
        Hosted hosted(birth);
        QVERIFY(!hosted.widget->rulingStrip()->isVisible());
        QVERIFY(!hosted.widget->editButtons()->isVisible());
        QVERIFY(hosted.widget->facts()->isVisible());
        QVERIFY(labels(hosted.widget->facts()).contains(localizedText("NvString.Kp.Info.Location")));
    }

    void theStripHoldsAtMostFiveEqualCells_data() {
        QTest::addColumn<int>("planets");
        QTest::addColumn<QStringList>("shortRoles");
        QTest::newRow("three planets, three cells")
            << 3
            << QStringList{localizedText("NvString.Kp.Ruling.Short.Day"),
                           localizedText("NvString.Kp.Ruling.Short.MoonSign"),
                           localizedText("NvString.Kp.Ruling.Short.MoonStar")};
        // Of seven planets the first five get a cell and the last two are left out.
        QTest::newRow("seven planets, five cells")
            << 7
            << QStringList{localizedText("NvString.Kp.Ruling.Short.Day"),
                           localizedText("NvString.Kp.Ruling.Short.MoonSign"),
                           localizedText("NvString.Kp.Ruling.Short.MoonStar"),
                           localizedText("NvString.Kp.Ruling.Short.AscSign"),
                           localizedText("NvString.Kp.Ruling.Short.AscStar")};
    }
    void theStripHoldsAtMostFiveEqualCells() {
        QFETCH(int, planets);
        QFETCH(QStringList, shortRoles);
        // Qt Test calls the _data function before init(), so the texts were looked up in the
        // language set at that time. This confirms that they are the English words.
        QCOMPARE(shortRoles.first(), QStringLiteral("Day"));
        KpSectionDashboardViewModel horary(1);
        horary.setInfo(kpResult(KpChartKind::Horary, planets));
        Hosted hosted(horary);
        QVERIFY(hosted.widget->rulingStrip()->isVisible());
        QVERIFY(hosted.widget->editButtons()->isVisible());
        const QList<QFrame*> cells = hosted.widget->rulingCells();
        QCOMPARE(cells.size(), shortRoles.size());
        // The same count gives the same planets as the sample result, so cell i must show planet
        // i: the order is kept. Each cell's first label is the short role, its second the planet,
        // and the full role is in the tooltip.
        const QList<KpRulingPlanetDto> sent = kpRulingPlanets(planets);
        for (int i = 0; i < cells.size(); ++i) {
            const QList<QLabel*> texts = cells.at(i)->findChildren<QLabel*>();
            QCOMPARE(texts.at(0)->text(), shortRoles.at(i));
            QCOMPARE(texts.at(1)->text(), sent.at(i).planet.value_or(QString()));
            QCOMPARE(cells.at(i)->toolTip(), sent.at(i).role.value_or(QString()));
            // One pixel of difference is allowed because a width seldom divides evenly: 500 pixels
            // over three cells give 167, 167 and 166.
            QVERIFY2(std::abs(cells.at(i)->width() - cells.at(0)->width()) <= 1, "cells share the width");
        }
    }

    void theLocationReadsInDegreesAndMinutes_data() {
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::addColumn<QString>("expected");
        // The sign becomes a letter and the fraction becomes minutes: -33.5 gives 33° and 0.5 × 60
        // = 30′ S, and 151.25 gives 151° and 15′ E.
        QTest::newRow("south and east") << -33.5 << 151.25 << QStringLiteral("33°30′ S, 151°15′ E");
        // 0.9999 × 60 = 59.994, which rounds to 60 minutes. That must read 7°00′, not 6°60′.
        QTest::newRow("59.99 minutes carry into the degrees") << 6.9999 << 79.85 << QStringLiteral("7°00′ N");
    }
    void theLocationReadsInDegreesAndMinutes() {
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        QFETCH(QString, expected);
        KpChartResult result = kpResult(KpChartKind::Gochara);
        result.context->latitude = latitude;
        result.context->longitude = longitude;
        KpSectionDashboardViewModel gochara(2);
        gochara.setInfo(result);
        Hosted hosted(gochara);
        const QStringList shown = labels(hosted.widget->facts());
        // Only the start of a label is compared, so other text may follow; the second row gives
        // the latitude alone for that reason.
        QVERIFY2(
            std::any_of(shown.begin(), shown.end(), [&](const QString& t) { return t.startsWith(expected); }),
            qPrintable(shown.join(u'|')));
    }

    // A short dashboard row: the facts scroll under a whole title.
    void aShortWidgetKeepsItsTitleWhole() {
        KpSectionDashboardViewModel gochara(2);
        gochara.setInfo(kpResult(KpChartKind::Gochara));
        // Placed as a dashboard places it: the cell's height, whatever the widget would like.
        QWidget cell;
        auto* widget = new KpInfoWidget(&cell);
        widget->setViewModel(&gochara);
        widget->setGeometry(0, 0, 700, 60);
        cell.resize(700, 60);
        cell.show();
        QCoreApplication::processEvents();
        // The title has no accessor used here and is found by its English text, so this depends on
        // the language set by init().
        const QLabel* title = nullptr;
        for (const QLabel* label : widget->findChildren<QLabel*>())
            if (label->text() == QStringLiteral("KP Info"))
                title = label;
        QVERIFY(title);
        QVERIFY2(title->height() >= title->sizeHint().height(),
                 qPrintable(QStringLiteral("%1 < %2").arg(title->height()).arg(title->sizeHint().height())));
    }

    void theFactsWrapAsTheWidgetNarrows() {
        KpSectionDashboardViewModel horary(1);
        horary.setInfo(kpResult(KpChartKind::Horary));
        Hosted hosted(horary, 1400);
        // Measured while the window is 1400 wide; at 360 the same facts need more lines, so their
        // area must grow taller.
        const int wide = hosted.widget->facts()->height();
        hosted.window.resize(360, 300);
        QCoreApplication::processEvents();
        QVERIFY2(hosted.widget->facts()->height() > wide,
                 qPrintable(QStringLiteral("%1 then %2").arg(wide).arg(hosted.widget->facts()->height())));
    }

    void changeTimeHandsTheEditorsValueOnOkOnly_data() {
        QTest::addColumn<bool>("ok");
        QTest::newRow("OK") << true;
        QTest::newRow("Cancel") << false;
    }
    void changeTimeHandsTheEditorsValueOnOkOnly() {
        QFETCH(bool, ok);
        KpSectionDashboardViewModel horary(1);
        horary.setSectionDateTime(kpAt(2026, 1, 31, 10));
        // A list rather than a single value, so that a callback made twice would show as well as
        // one not made.
        QList<DateTime> handed;
        horary.timeCallback = [&handed](const DateTime& t) { handed << t; };
        horary.setInfo(kpResult(KpChartKind::Horary));
        Hosted hosted(horary);
        hosted.widget->editTimeButton()->click();
        auto* editor = hosted.window.findChild<DateTimeEditorWindow*>();
        QVERIFY(editor);
        QCOMPARE(editor->viewModel()->value(), kpAt(2026, 1, 31, 10));
        // Only the hour changes: 10:00 becomes 15:00 on the same day. OK must hand over exactly
        // that moment, while Cancel must hand over nothing although the editor's value was already
        // changed.
        editor->viewModel()->setHour(Decimal(15LL));
        editor->findChild<QPushButton*>(ok ? QStringLiteral("OkButton") : QStringLiteral("CancelButton"))
            ->click();
        QCoreApplication::processEvents();
        QCOMPARE(handed, ok ? QList<DateTime>{kpAt(2026, 1, 31, 15)} : QList<DateTime>());
    }
};

NV_TEST_CLASS(KpInfoWidgetTest)
#include "KpInfoWidgetTest.moc"
