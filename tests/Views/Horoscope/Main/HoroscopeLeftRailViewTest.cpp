/*
 * Drives a HoroscopeLeftRailView through a MainHoroscopeViewModel and reads the outcome back from
 * the rail's labels, section widgets and geometry. Sections come from setLeftRailSections, written
 * by hand in the tests, or from a fake calculated chart. Positions and sizes count only once the
 * rail is shown and its events have run, so the tests on layout wait for exposure or settle before
 * they measure. The calculation service and the theme are shared by the whole process: init
 * installs the one, cleanup puts both back.
 */
#include "NvTest.h"

#include "MainChartFixture.h"

#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/Horoscope/MainHoroscopeViewModel.h"
#include "Views/Controls/ElidedLabel.h"
#include "Views/Horoscope/Regions/HoroscopeLeftRailView.h"

#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

using namespace nv;
using namespace nv::test;
using nv::ui::HoroscopeLeftRailView;
using nv::ui::MainHoroscopeViewModel;
using nv::ui::UiThemeManager;

namespace {

// The value text needs a %1 place, which takes the item's index: three items with the default read
// "Value 0", "Value 1" and "Value 2", all under the same label. With no items the section has its
// title alone.
MainInfoSection section(const QString& title, int items, const QString& label = QStringLiteral("Lagna"),
                        const QString& value = QStringLiteral("Value %1")) {
    MainInfoSection s;
    s.title = title;
    QList<MainInfoItem> list;
    for (int i = 0; i < items; ++i)
        list.append({label, value.arg(i)});
    s.items = list;
    return s;
}

// A rail in a window of the given width, showing its model's sections.
struct RailInWindow {
    // The zero margins give the rail the window's full width, so the given width alone decides how
    // much room a row has. The model must outlive this struct, as the rail is bound to it.
    explicit RailInWindow(MainHoroscopeViewModel& vm, int width) {
        auto* column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(rail);
        rail->setViewModel(&vm);
        window.resize(width, 600);
        window.show();
    }
    // Where each of the rail's labels stands, and its size, in the order they were made.
    [[nodiscard]] QList<QRect> places() const {
        // Measured from the rail, not from each section, so a section that moves as a whole is
        // noticed too, and two rails can be compared wherever their windows stand on the screen.
        QList<QRect> places;
        for (QWidget* section : rail->sectionWidgets())
            for (QLabel* label : section->findChildren<QLabel*>())
                places << QRect(label->mapTo(rail, QPoint()), label->size());
        return places;
    }
    QWidget window;
    // Has no parent until the constructor's layout puts it into the window, which then deletes it.
    HoroscopeLeftRailView* rail = new HoroscopeLeftRailView;
};

// Three rows over two sections, so a row that grows in the first also moves the labels of the
// second.
QList<MainInfoSection> railSections(const QString& label, const QString& value) {
    return {section(QStringLiteral("Birth"), 2, label, value),
            section(QStringLiteral("Moon"), 1, label, value)};
}

} // namespace

class HoroscopeLeftRailViewTest : public QObject {
    Q_OBJECT

    std::shared_ptr<FakeCalcService> m_service;

private slots:
    // Kept in a member because cleanup has to cancel the calls of the very service the test ran
    // with.
    void init() { m_service = installFakeCalc(); }
    // Runs even when a check ended the test early. The theme goes back to scale 1.0 here because
    // the larger theme row leaves it at 1.6.
    void cleanup() {
        cancelWaitingCalls(*m_service);
        CalculationBoundary::reset();
        UiThemeManager::applyTheme(qApp, &UiThemeManager::themes().constFirst(), 1.0);
    }

    // A row keeps its texts' measure only while they read as they did: new texts, a larger theme text or
    // a style sheet's font lay the rows out, side by side or stacked, as in a rail made so.
    void aRowWhoseTextChangesIsLaidOutAsANewOne_data() {
        QTest::addColumn<QString>("change");
        QTest::newRow("new texts") << QStringLiteral("texts");
        QTest::newRow("larger theme text") << QStringLiteral("theme");
        QTest::newRow("a style sheet's font") << QStringLiteral("sheet");
    }
    // One rail is laid out and then changed; a second is made afterwards with the same final
    // texts, theme and sheet. Equal label places and minimum sizes show that the first kept
    // nothing of its old measure.
    void aRowWhoseTextChangesIsLaidOutAsANewOne() {
        QFETCH(QString, change);
        // init does not set a theme, so a test that runs first has no earlier cleanup to rely on
        // for its scale.
        UiThemeManager::applyTheme(qApp, &UiThemeManager::themes().constFirst(), 1.0);
        const QString label = QStringLiteral("Nakshatra");
        const QString value = QStringLiteral("Uttara Bhadrapada %1");
        const QString longer = QStringLiteral("Purvabhadrapada Uttarabhadrapada %1");
        const int width = 250;
        MainHoroscopeViewModel vm;
        vm.setLeftRailSections(railSections(label, value));
        RailInWindow shown(vm, width);
        QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
        settle();
        // Taken after settling, so it is a finished layout and not a step on the way to one.
        const QList<QRect> before = shown.places();

        if (change == QLatin1String("texts"))
            vm.setLeftRailSections(railSections(label, longer));
        else if (change == QLatin1String("theme"))
            UiThemeManager::applyTheme(qApp, &UiThemeManager::themes().constFirst(), 1.6);
        else
            shown.rail->setStyleSheet(QStringLiteral("QLabel { font-family: 'DejaVu Serif'; }"));
        settle();

        // The theme needs no carrying over: it is set on the application, so this rail is made at
        // 1.6 already. Only the longer texts and the sheet have to be given to it.
        MainHoroscopeViewModel madeModel;
        madeModel.setLeftRailSections(railSections(label, change == QLatin1String("texts") ? longer : value));
        RailInWindow made(madeModel, width);
        if (change == QLatin1String("sheet"))
            made.rail->setStyleSheet(shown.rail->styleSheet());
        QVERIFY(QTest::qWaitForWindowExposed(&made.window));
        settle();
        // Without this, a change that moved nothing would let the comparisons below pass and prove
        // nothing.
        QVERIFY(shown.places() != before);
        QCOMPARE(shown.places(), made.places());
        QCOMPARE(shown.rail->minimumSizeHint(), made.rail->minimumSizeHint());
    }

    void identityBandShowsWhoseChartItIs_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("badge");
        // The lower-case "nimal" must give "N", so the badge takes the first letter in upper case.
        QTest::newRow("a name gives its first letter")
            << QStringLiteral("nimal Perera") << QStringLiteral("N");
        QTest::newRow("a blank name shows a question mark") << QStringLiteral("   ") << QStringLiteral("?");
    }
    void identityBandShowsWhoseChartItIs() {
        QFETCH(QString, name);
        QFETCH(QString, badge);
        MainHoroscopeViewModel vm;
        HoroscopeLeftRailView rail;
        rail.setViewModel(&vm);
        vm.setBirthName(name);
        // Signals are public in Qt, so the test raises the change itself and does not depend on
        // the setter doing it.
        emit vm.birthChanged();
        QCOMPARE(rail.badge()->text(), badge);
        // The label keeps the name as it was given, three blanks included; only the badge treats
        // them as no name.
        QCOMPARE(rail.nameLabel()->text(), name);
    }

    void chartBirthFieldsAndSectionsComeFromTheModel() {
        // The chart is in the model before the rail gets it, so setViewModel has to fill the
        // labels by itself, without a later signal.
        makeCurrent(chartResult());
        MainHoroscopeViewModel vm;
        settle();
        HoroscopeLeftRailView rail;
        rail.setViewModel(&vm);
        QCOMPARE(rail.dateLabel()->text(), vm.birthDate());
        QCOMPARE(rail.placeLabel()->text(), vm.birthPlace());
        QCOMPARE(rail.timeLabel()->text(), vm.birthTime());
        // Two empty texts would also compare equal above.
        QVERIFY(!vm.birthDate().isEmpty());
        QCOMPARE(rail.sectionWidgets().size(), vm.leftRailSections().size());
    }

    // The dashboard builds the rail on its own and then places it under the window's sheet: measured or
    // polished before that, its labels would load a font no text of it draws and be styled twice. Placed,
    // the chart band still spans the scroll area's width.
    void railBuiltApartIsNotMeasuredUntilPlaced() {
        makeCurrent(chartResult());
        MainHoroscopeViewModel vm;
        settle();
        auto* rail = new HoroscopeLeftRailView;
        rail->setViewModel(&vm);
        QVERIFY(!vm.leftRailSections().isEmpty());
        const QList<QLabel*> labels = rail->findChildren<QLabel*>();
        // Keeps the loop below from passing over an almost empty list.
        QVERIFY(labels.size() > 5);
        // Qt sets this attribute when a widget is polished, which asking a label for its size hint
        // does as well as showing it.
        for (const QLabel* label : labels)
            QVERIFY2(!label->testAttribute(Qt::WA_WState_Polished), qPrintable(label->objectName()));

        QWidget window;
        window.setStyleSheet(QStringLiteral("QLabel { font-size: 15px; }"));
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(rail);
        window.resize(280, 500);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The band lies in a holder that is the scroll area's widget, so the widths below agree
        // only if the holder fills the viewport and leaves no margin at its sides.
        QCOMPARE(rail->scrollArea()->widget(), rail->chartBand()->parentWidget());
        QCOMPARE(rail->chartBand()->width(), rail->scrollArea()->viewport()->width());
        QCOMPARE(rail->timeLabel()->font().pixelSize(), 15);
    }

    void sectionsShowTheirHeadsAndItems() {
        MainHoroscopeViewModel vm;
        HoroscopeLeftRailView rail;
        rail.setViewModel(&vm);
        rail.resize(260, 400);
        rail.show();

        vm.setLeftRailSections({section(QStringLiteral("Birth"), 3), section(QStringLiteral("Empty"), 0)});
        const QList<QWidget*> sections = rail.sectionWidgets();
        QCOMPARE(sections.size(), 2);
        QCOMPARE(sections[0]->layout()->count(), 2); // head band and items
        QCOMPARE(sections[1]->layout()->count(), 1); // head band alone
        QCOMPARE(sections[1]->findChild<nv::ui::ElidedLabel*>()->text(), QStringLiteral("Empty"));

        // The sections must go within this call, as no events run before the check. The visibility
        // checks rely on the rail being shown above.
        vm.setLeftRailSections({});
        QVERIFY(rail.sectionWidgets().isEmpty());
        QVERIFY(rail.identityBand()->isVisible());
        QVERIFY(rail.chartBand()->isVisible());
    }

    void longTextsAreCutOrWrapped() {
        MainHoroscopeViewModel vm;
        HoroscopeLeftRailView rail;
        rail.setViewModel(&vm);
        rail.resize(240, 400);
        rail.show();
        QVERIFY(QTest::qWaitForWindowExposed(&rail));
        vm.setBirthName(QStringLiteral("Anuradha Wickramasinghe Jayasuriya Senanayake"));
        emit vm.birthChanged();
        // Tried repeatedly, since the label learns that its text is too wide only once it has been
        // laid out.
        QTRY_VERIFY(rail.nameLabel()->isElided());

        vm.setLeftRailSections({section(QStringLiteral("Birth"), 1,
                                        QStringLiteral("A label long enough to need more than one line"))});
        QApplication::processEvents();
        // Index 0 is the section's head; the first item's label follows it.
        auto* label = rail.sectionWidgets().first()->findChildren<QLabel*>().at(1);
        QVERIFY(label->width() <= 160);
        // One and a half lines separates one line from two: with a font height of 16 the bound is
        // 24, which a single line misses and two lines of 32 pass.
        QVERIFY(label->height() > label->fontMetrics().height() * 3 / 2);
    }

    void identityStaysWhileTheChartBandScrolls() {
        MainHoroscopeViewModel vm;
        HoroscopeLeftRailView rail;
        rail.setViewModel(&vm);
        rail.resize(260, 300);
        rail.show();
        QVERIFY(QTest::qWaitForWindowExposed(&rail));
        QList<MainInfoSection> many;
        for (int i = 0; i < 8; ++i)
            many << section(QStringLiteral("Section %1").arg(i), 4);
        vm.setLeftRailSections(many);
        QApplication::processEvents();

        const QPoint identity = rail.identityBand()->mapTo(&rail, QPoint());
        const QPoint chart = rail.chartBand()->mapTo(&rail, QPoint());
        QScrollBar* bar = rail.scrollArea()->verticalScrollBar();
        // With a maximum of 0 the bar could not move, and the identity band would stay in place
        // for no reason worth testing.
        QTRY_VERIFY(bar->maximum() > 0);
        bar->setValue(bar->maximum());
        QApplication::processEvents();
        QCOMPARE(rail.identityBand()->mapTo(&rail, QPoint()), identity);
        // Scrolling down moves the band up by the bar's value: from y 60 with a maximum of 400 it
        // ends at -340.
        QCOMPARE(rail.chartBand()->mapTo(&rail, QPoint()).y(), chart.y() - bar->maximum());
    }

    // A new language brings the same sections with other texts: they take their places in the labels
    // laid out, where building the rail again would lay it out over several passes. Other sections
    // build it again.
    void sameSectionsTakeNewTextsInPlace() {
        MainHoroscopeViewModel vm;
        HoroscopeLeftRailView rail;
        rail.setViewModel(&vm);
        rail.resize(260, 400);
        rail.show();
        vm.setLeftRailSections({section(QStringLiteral("Birth"), 3), section(QStringLiteral("Empty"), 0)});
        // The lists hold pointers, so comparing them later shows whether the widgets are the same
        // objects, not just alike.
        const QList<QWidget*> before = rail.sectionWidgets();
        const QList<QLabel*> labels = before.first()->findChildren<QLabel*>();

        vm.setLeftRailSections(
            {section(QStringLiteral("උපත"), 3, QStringLiteral("ලග්නය")), section(QStringLiteral("හිස්"), 0)});
        QCOMPARE(rail.sectionWidgets(), before);
        QCOMPARE(before.first()->findChildren<QLabel*>(), labels);
        QCOMPARE(before.first()->findChild<nv::ui::ElidedLabel*>()->text(), QStringLiteral("උපත"));
        QCOMPARE(labels.at(1)->text(), QStringLiteral("ලග්නය"));
        QCOMPARE(before.at(1)->findChild<nv::ui::ElidedLabel*>()->text(), QStringLiteral("හිස්"));

        // A QPointer turns null when its widget is deleted. No events run before the check, so the
        // old section has to be deleted within the call.
        const QPointer<QWidget> first = before.first();
        vm.setLeftRailSections({section(QStringLiteral("Birth"), 4), section(QStringLiteral("Empty"), 0)});
        QVERIFY(first.isNull());
        QCOMPARE(rail.sectionWidgets().size(), 2);
        // The section went from three items to four, and each item brings two labels, one for its
        // label and one for its value.
        QCOMPARE(rail.sectionWidgets().first()->findChildren<QLabel*>().size(), labels.size() + 2);
    }
};

NV_TEST_CLASS(HoroscopeLeftRailViewTest)
#include "HoroscopeLeftRailViewTest.moc"
