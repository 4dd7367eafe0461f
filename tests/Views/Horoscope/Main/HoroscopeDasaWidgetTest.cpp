/*
 * Drives the dasa list widget through a real view model whose answers come from a fake calculation
 * service. In most tests the periods go into the fake, a refresh carries them into the model, and
 * the widget set on that model is read back through its rows, menus, geometry or pixels. Theme,
 * text size and scale belong to the whole application, so a test sets them before the widget is
 * measured and the teardown puts them back. Calls are answered asynchronously, so a refresh or a
 * drill-down has to settle before its result is checked.
 */
#include "NvTest.h"

#include "MainChartFixture.h"

#include "Core/Color/ContrastMath.h"
#include "Services/Fonts/AppFonts.h"
#include "Services/Ui/AppStyleSheet.h"
#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/Horoscope/DasaInstanceViewModel.h"
#include "Views/Horoscope/Regions/DasaProgressBar.h"
#include "Views/Horoscope/Regions/HoroscopeDasaWidget.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace nv;
using namespace nv::test;
using nv::ui::DasaInstanceViewModel;
using nv::ui::HoroscopeDasaWidget;

namespace {

// Both ends fall on 1 January, so periods that share a boundary year meet without a gap. The name
// is read as Latin-1; a name in another script has to be set on the result afterwards.
DasaPeriodDto period(const char* name, int fromYear, int toYear, int index) {
    return {QString::fromLatin1(name), *DateTime::fromParts(fromYear, 1, 1), *DateTime::fromParts(toYear, 1, 1),
            index};
}

// Gives the visible entries in menu order with "-" for a separator, so one comparison covers the
// wording and the grouping. Separators are not merged: two with nothing visible between them give
// "-", "-".
QStringList entries(const QMenu* menu) {
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        if (!action->isVisible())
            continue;
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    }
    return texts;
}

/// Applies the Night theme with the dense text at `dense`.
void applyDense(double dense) {
    // A copy, so the shared theme definition keeps its own text size.
    nv::UiThemeDefinition theme = nv::ui::UiThemeManager::themes().constFirst();
    theme.typography.denseTextSize = dense;
    nv::ui::UiThemeManager::applyTheme(qApp, &theme, 1.0);
}

} // namespace

// QtTest runs each private slot as a test, with init before and cleanup after it, and once per
// data row where a slot has a _data twin. The helpers above the slots section are therefore not
// run as tests.
class HoroscopeDasaWidgetTest : public QObject {
    Q_OBJECT

    std::shared_ptr<FakeCalcService> m_service;

    // Returns a model that has already taken in the given periods, so a caller can set it on a
    // widget and find the rows there.
    std::unique_ptr<DasaInstanceViewModel> shown(const QList<DasaPeriodDto>& periods) {
        // The list is captured by value because the fake may be asked again after this function
        // has returned, as when a test refreshes a second time.
        m_service->dasaAnswer = [periods](const DasaRequest&) { return periods; };
        auto vm = std::make_unique<DasaInstanceViewModel>(nullptr, std::nullopt);
        vm->setResult(chartResult());
        vm->setRequest(std::make_shared<const TathKalaCalculationRequest>(colomboRequest()));
        vm->start(vm->refreshDasaAsync(false));
        settle();
        return vm;
    }

    // Mercury's span, 2015 to 2090, is the one that holds the present day, so the row at index 2
    // is the running one. Changing the years or the order breaks the tests that look for the
    // running row there.
    static QList<DasaPeriodDto> periods() {
        return {period("Jupiter", 1980, 1996, 4), period("Saturn", 1996, 2015, 6),
                period("Mercury", 2015, 2090, 3)};
    }

private slots:
    void init() {
        m_service = installFakeCalc();
        // Whatever parent is asked for, the answer is one child, so a drilled-down list has two
        // rows: Ketu and the closing row.
        m_service->childrenAnswer = [](const DasaChildrenRequest&) {
            return QList<DasaPeriodDto>{period("Ketu", 1996, 1997, 1)};
        };
    }
    // Runs after a failed test as well. Besides the text size, applyDense brings back the first
    // theme and scale 1.0, which undoes the tests that switch to another theme or to 130 %.
    void cleanup() {
        cancelWaitingCalls(*m_service);
        applyDense(17);
    }

    void theEndColumnGivesWayToTheClosingRowAtTheThreshold_data() {
        QTest::addColumn<double>("dense");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("wide");
        // Neighbouring widths pin the edge to the pixel: at size 17, 320 shows the End column and
        // 319 does not.
        QTest::newRow("dense 17, 320: End column") << 17.0 << 320 << true;
        QTest::newRow("dense 17, 319: closing row") << 17.0 << 319 << false;
        QTest::newRow("dense 12, 238: closing row") << 12.0 << 238 << false;
        // Past the threshold the End column still waits for room to show its dates whole.
        QTest::newRow("dense 12, 239: no room for the end dates") << 12.0 << 239 << false;
        QTest::newRow("dense 12, 250: End column") << 12.0 << 250 << true;
    }
    void theEndColumnGivesWayToTheClosingRowAtTheThreshold() {
        QFETCH(double, dense);
        QFETCH(int, width);
        QFETCH(bool, wide);
        applyDense(dense);
        auto vm = shown(periods());
        HoroscopeDasaWidget widget;
        widget.setViewModel(vm.get());
        widget.resize(width, 400);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        QCOMPARE(widget.endHeader()->isVisible(), wide);
        const QList<QPushButton*> rows = widget.rowButtons();
        // Three periods and the closing row. The closing row is in the list in both forms; only
        // its visibility changes, so the count does not depend on the width.
        QCOMPARE(rows.size(), 4);
        // The End column and the closing row are alternatives: exactly one of them is shown.
        QCOMPARE(rows.last()->isVisible(), !wide);
        QVERIFY(rows.first()->isVisible());
        QVERIFY2(!rows.last()->isEnabled(), "the closing row can be clicked");
    }

    void anEmptyListShowsTheHeaderOnly() {
        auto vm = shown({});
        HoroscopeDasaWidget widget;
        widget.setViewModel(vm.get());
        widget.resize(400, 300);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        // Without periods there is no closing row either, so the list is empty rather than one
        // long.
        QVERIFY(widget.rowButtons().isEmpty());
        QVERIFY(widget.endHeader()->isVisible());
    }

    void aClickOnARowDrillsIntoItsPeriod() {
        auto vm = shown(periods());
        HoroscopeDasaWidget widget;
        widget.setViewModel(vm.get());
        widget.resize(400, 300);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        QVERIFY(!widget.backButton()->isVisible());
        widget.rowButtons().at(1)->click();
        settle();
        QCOMPARE(m_service->childrenCalls.size(), 1);
        // The whole period is compared, so the call must carry Saturn, 1996 to 2015, the second
        // row's own period.
        QCOMPARE(*m_service->childrenCalls.first().request.parent, periods().at(1));
        QCOMPARE(vm->dasaLevel(), 1);
        QVERIFY(widget.backButton()->isVisible());
    }

    void aFixedModelShowsTheSettingsButtonAndNoModes() {
        std::unique_ptr<DasaInstanceViewModel> vm(
            DasaInstanceViewModel::createFixedVimsottari(QStringLiteral("NvString.Kp.Dasa.ShortName")));
        // The periods are handed over directly here, so no refresh is started and nothing has to
        // settle.
        vm->updateFromSeed(std::make_shared<const TathKalaCalculationRequest>(colomboRequest()), periods(), 45.5,
                           365.2425);
        HoroscopeDasaWidget widget;
        widget.setViewModel(vm.get());
        widget.resize(400, 300);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        QVERIFY(widget.settingsButton()->isVisible());
        QCOMPARE(entries(widget.widgetMenu()),
                 (QStringList{"Year Length", "-", "Back", "Back to Maha dasa", "-", "Copy to Clipboard"}));
        QMenu* rowMenu = widget.rowMenu(0);
        // The two separators in a row show that nothing visible stands between them.
        QCOMPARE(entries(rowMenu),
                 (QStringList{"Set This Time as Tath Kala", "Entry Chart", "-", "-", "Copy to Clipboard"}));
        QVERIFY2(rowMenu->actions().first()->isEnabled(), "the Tath Kala tab takes the moment");
        // The row menu is the caller's to delete.
        delete rowMenu;

        auto following = shown(periods());
        HoroscopeDasaWidget other;
        other.setViewModel(following.get());
        other.show();
        QVERIFY(!other.settingsButton()->isVisible());
        // Only the first five entries are compared; what follows them is left open.
        QCOMPARE(entries(other.widgetMenu()).mid(0, 5), (QStringList{"Vimsottari", "Yogini", "Naarayana", "-", "Dasa Seed"}));
        // The chosen system carries the tick.
        QVERIFY(!other.widgetMenu()->actions().at(0)->icon().isNull());
        QVERIFY(other.widgetMenu()->actions().at(1)->icon().isNull());
        // The tick must move from the first entry to the second at once, as nothing settles
        // between the choice and the checks.
        following->selectDasa(DasaMode::Yogini);
        QVERIFY(other.widgetMenu()->actions().at(0)->icon().isNull());
        QVERIFY(!other.widgetMenu()->actions().at(1)->icon().isNull());
    }

    // The KP tab builds its dasa once, so its rows must take up a theme switched to later.
    void theCurrentRowReadsClearlyInATheme_data() {
        QTest::addColumn<QString>("builtIn");
        QTest::addColumn<QString>("shownIn");
        QTest::newRow("built at night, shown by day") << "nv-dark" << "nv-light";
        QTest::newRow("built by day, shown at night") << "nv-light" << "nv-dark";
        QTest::newRow("built and shown by day") << "nv-light" << "nv-light";
    }
    void theCurrentRowReadsClearlyInATheme() {
        QFETCH(QString, builtIn);
        QFETCH(QString, shownIn);
        nv::ui::UiThemeManager::apply(qApp, builtIn);
        auto vm = shown(periods());
        HoroscopeDasaWidget widget;
        widget.setViewModel(vm.get());
        widget.resize(400, 300);
        // Applied after the rows exist but before they are shown, so the colours read below must
        // come from this theme and not from the one the rows were built in.
        nv::ui::UiThemeManager::apply(qApp, shownIn);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));

        QPushButton* current = widget.rowButtons().at(2);
        // The progress bar marks the running row, which proves that index 2 is the one to examine.
        QVERIFY2(current->findChild<nv::ui::DasaProgressBar*>(), "Mercury runs today");
        // QLabel is itself a QFrame, so the search stays with direct children to get the frame
        // that holds the labels.
        const auto* row = current->findChild<QFrame*>(QString(), Qt::FindDirectChildrenOnly);
        const QColor background = current->grab().toImage().pixelColor(2, 1);
        QCOMPARE(background, nv::ui::UiThemeManager::color(QStringLiteral("NvSelectedRowBrush")));
        const QList<QLabel*> texts = row->findChildren<QLabel*>();
        QCOMPARE(texts.size(), 3);
        for (QLabel* text : texts) {
            // A style sheet's text colour reaches the palette only when the label is polished, so
            // this has to come before the palette is read.
            text->ensurePolished();
            const double contrast = nv::ContrastMath::ratio(text->palette().color(text->foregroundRole()), background);
            QVERIFY2(contrast >= 3.0, qPrintable(QStringLiteral("%1 at contrast %2").arg(text->text()).arg(contrast)));
        }
    }

    void theRunningBarShowsThePartBeforeBirthMuted() {
        // With the birth mark at 0.3 of 200 pixels, the muted part ends at 60. The samples at 0.2
        // and 0.6 fall at 40 and 120, one on each side.
        nv::ui::DasaProgressBar bar(1.0, 0.3);
        bar.resize(200, 4);
        const QImage image = bar.grab().toImage();
        const QColor muted = nv::ui::UiThemeManager::color(QStringLiteral("NvTextMutedColor"));
        const QColor accent = nv::ui::UiThemeManager::color(QStringLiteral("NvAccentColor"));
        const int y = image.height() / 2;
        // Positions are fractions of the image's width, not of 200, because a grabbed image is
        // larger on a high-density screen.
        QCOMPARE(image.pixelColor(int(image.width() * 0.2), y).rgb(), muted.rgb());
        QCOMPARE(image.pixelColor(int(image.width() * 0.6), y).rgb(), accent.rgb());
    }

    // A new answer with rows of the same kinds (the same periods in another language) takes its place in
    // the rows laid out; other rows are built anew.
    void newTextsTakeThePlacesOfTheRowsShown() {
        auto vm = shown(periods());
        HoroscopeDasaWidget widget;
        widget.setViewModel(vm.get());
        widget.resize(400, 300);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        const QList<QPushButton*> rows = widget.rowButtons();

        QList<DasaPeriodDto> renamed = periods();
        // Only the name changes; the dates, the index and the number of rows stay, so the rows are
        // of the same kinds.
        renamed[0].name = QStringLiteral("ගුරු");
        m_service->dasaAnswer = [renamed](const DasaRequest&) { return renamed; };
        vm->start(vm->refreshDasaAsync(false));
        settle();
        // Compares pointers: the very same buttons, in the same order.
        QCOMPARE(widget.rowButtons(), rows);
        QVERIFY(rows.first()->findChild<QLabel*>()->text().contains(QStringLiteral("ගුරු")));
        // The row drills into the period it now shows; its children are other rows, built anew.
        const QPointer<QPushButton> first = rows.first();
        first->click();
        settle();
        QCOMPARE(m_service->childrenCalls.last().request.parent->name, QStringLiteral("ගුරු"));
        // deleteLater only posts an event, so it is delivered here by force; otherwise the old row
        // could still exist when the pointer is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(first.isNull());
        // The one child the fake answers with, and the closing row.
        QCOMPARE(widget.rowButtons().size(), 2);
    }

    // Rows built before their window's sheet and the program's font reach them give the name column the
    // width those bring, as rows built in place do: the same window, however it was reached.
    void theNameColumnFollowsTheFontTheRowsTake() {
        AppFonts::registerBundled();
        const QFont before = QApplication::font();
        QApplication::setFont(AppFonts::font(AppFonts::uiFamily));
        // The application font is not covered by cleanup, so the guard restores it, also when a
        // check returns early.
        const auto restore = qScopeGuard([before] { QApplication::setFont(before); });
        applyDense(17);
        QList<DasaPeriodDto> names = periods();
        // A long name, so that the name column has a real say in the least width.
        names[0].name = QStringLiteral("Mercury-Mercury");
        auto vm = shown(names);
        QWidget window;
        window.ensurePolished();
        // Built without a parent, so the rows are made by setViewModel before the layout brings
        // the widget into the window, which then owns it.
        auto* widget = new HoroscopeDasaWidget;
        widget->setViewModel(vm.get());
        auto* column = new QVBoxLayout(&window);
        column->addWidget(widget);
        window.resize(400, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const int placed = widget->minimumSizeHint().width();
        // The same rows shown again measure in the font they now have.
        vm->start(vm->refreshDasaAsync(false));
        settle();
        QCOMPARE(placed, widget->minimumSizeHint().width());
    }

    void theRowsTakeTheirLooksFromTheWindowsSheet() {
        // A sheet of each row's own restyled the row and its labels again at every theme switch.
        QWidget window;
        // The sheet is on the window before the widget is created inside it, so the rows find it
        // from the start.
        window.setStyleSheet(nv::ui::AppStyleSheet::build(
            nv::ui::UiThemeManager::buildResources(&nv::ui::UiThemeManager::themes().constFirst(), 1.0)));
        auto vm = shown(periods());
        auto* widget = new HoroscopeDasaWidget(&window);
        widget->setViewModel(vm.get());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QPushButton* row = widget->rowButtons().first();
        QVERIFY(row->styleSheet().isEmpty());
        for (const QWidget* inside : row->findChildren<QWidget*>())
            QVERIFY(inside->styleSheet().isEmpty());
        const QList<QLabel*> labels = row->findChildren<QLabel*>();
        QVERIFY(labels.size() >= 2);
        QCOMPARE(labels.at(0)->font().weight(), QFont::DemiBold);
        QCOMPARE(labels.at(1)->font().weight(), QFont::Normal);
        // Bare: the fill reaches the row's edges.
        const QWidget* fill = row->findChild<QFrame*>();
        QCOMPARE(fill->geometry(), row->rect());
        // The back button's padding, 2px 8px in place of the buttons' 4px 12px.
        auto* back = widget->findChild<QPushButton*>(QStringLiteral("DasaBack"));
        QVERIFY(back && back->styleSheet().isEmpty());
        // The yardstick: a button with the same text under the same sheet, so only the padding can
        // set the two sizes apart.
        auto* plain = new QPushButton(back->text(), &window);
        // Horizontally 12 - 8 = 4 on each side makes 8 in width; vertically 4 - 2 = 2 on each side
        // makes 4 in height.
        QCOMPARE(back->sizeHint(), plain->sizeHint() - QSize(8, 4));
    }

    // Squeezed to its least width in a short slot, as a dashboard lane gives it, the rows still show
    // their names and dates whole beside the scroll bar, in the narrow and the wide form.
    void rowsReadWholeAtTheLeastWidth_data() {
        QTest::addColumn<double>("scale");
        QTest::addColumn<bool>("wide");
        QTest::newRow("100 %, closing row") << 1.0 << false;
        QTest::newRow("130 %, closing row") << 1.3 << false;
        QTest::newRow("130 %, End column") << 1.3 << true;
    }
    void rowsReadWholeAtTheLeastWidth() {
        QFETCH(double, scale);
        QFETCH(bool, wide);
        nv::ui::UiThemeManager::applyTheme(qApp, &nv::ui::UiThemeManager::themes().constFirst(), scale);
        QList<DasaPeriodDto> many;
        const char* names[] = {"Mercury", "Ketu", "Venus", "Sun", "Moon", "Mars", "Rahu", "Jupiter", "Saturn"};
        // Ten-year periods end to end, from 1990 to 2000 for Mercury up to 2070 to 2080 for
        // Saturn. Nine of them do not fit in a height of 220, which brings up the scroll bar.
        for (int i = 0; i < 9; ++i)
            many << period(names[i], 1990 + 10 * i, 2000 + 10 * i, i);
        auto vm = shown(many);
        HoroscopeDasaWidget widget;
        widget.setViewModel(vm.get());
        widget.resize(wide ? widget.threshold() + 1 : 0, 220);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        // The least width is read again now that the widget is shown and its rows have their final
        // fonts. The wide case takes the larger of that and one pixel past the threshold, so that
        // it keeps the End column; the narrow case takes the least width itself.
        widget.resize(std::max(widget.minimumSizeHint().width(), wide ? widget.threshold() + 1 : 0), 220);
        QApplication::processEvents();
        QCOMPARE(widget.showsEndColumn(), wide);
        const auto* area = widget.findChild<QAbstractScrollArea*>();
        // The bar takes its width from the viewport, so without it the test would pass on an
        // easier case.
        QVERIFY(area && area->verticalScrollBar()->isVisible());
        const QWidget* viewport = area->viewport();
        for (const QPushButton* row : widget.rowButtons())
            for (const QLabel* label : row->findChildren<QLabel*>()) {
                // Skips what the current form hides, such as the closing row in the wide form.
                // Rows merely scrolled out of sight are still measured.
                if (!label->isVisibleTo(&widget) || !row->isVisibleTo(&widget))
                    continue;
                const int need = label->fontMetrics().horizontalAdvance(label->text());
                const QRect text = label->contentsRect();
                // topRight is the last pixel inside the rectangle, not the one after it, hence the
                // strict comparison below: in a viewport 200 wide, 199 is the furthest right a
                // label may reach.
                const int right = label->mapTo(viewport, text.topRight()).x();
                QVERIFY2(need <= text.width() && right < viewport->width(),
                         qPrintable(QStringLiteral("\"%1\" needs %2 px to %3, the rows show %4")
                                        .arg(label->text()).arg(need).arg(right).arg(viewport->width())));
            }
    }
};

// The class with Q_OBJECT is defined in a source file, so its moc output has to be included after
// it.
NV_TEST_CLASS(HoroscopeDasaWidgetTest)
#include "HoroscopeDasaWidgetTest.moc"
