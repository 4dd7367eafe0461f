#include "NvTest.h"

#include "Services/Ui/UiThemeManager.h"
#include "Services/Ui/WindowStyleSheet.h"
#include "Views/Binding/StyleClasses.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

using namespace nv::ui;

namespace {
QString backgroundOf(QWidget* window) {
    QCoreApplication::processEvents();
    return window->grab().toImage().pixelColor(2, 2).name();
}

// Notes, for each widget it watches, how often it was polished and whether it was polished already when the
// window's sheet reached it.
class PolishWatch : public QObject {
public:
    QHash<QObject*, int> polishes;
    QHash<QObject*, bool> polishedWhenStyled;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::Polish)
            ++polishes[watched];
        if (event->type() == QEvent::StyleChange && !widget->window()->styleSheet().isEmpty() &&
            !polishedWhenStyled.contains(watched))
            polishedWhenStyled[watched] = widget->testAttribute(Qt::WA_WState_Polished);
        return false;
    }
};

// Counts, for each widget it watches, the change events of each type it was told of.
class ChangeWatch : public QObject {
public:
    QHash<QObject*, QHash<int, int>> told;

    void watch(QWidget* root) {
        root->installEventFilter(this);
        for (QWidget* widget : root->findChildren<QWidget*>())
            widget->installEventFilter(this);
    }
    [[nodiscard]] int count(QObject* widget, QEvent::Type type) const {
        return told.value(widget).value(type);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::StyleChange || type == QEvent::FontChange || type == QEvent::PaletteChange)
            ++told[watched][type];
        return false;
    }
};

// A small window of the kinds the main window holds: a classed panel with a titled label, a label inside a
// pill, a button, and a frame with a sheet of its own around a label.
struct SampleWindow {
    QDialog window;
    QFrame* panel = new QFrame;
    QFrame* pill = new QFrame;
    QLabel* pillText = new QLabel(QStringLiteral("Pill"), pill);
    QLabel* title = new QLabel(QStringLiteral("Section title"));
    QLabel* plain = new QLabel(QStringLiteral("Plain text"));
    QPushButton* button = new QPushButton(QStringLiteral("Button"));
    QFrame* ownSheet = new QFrame;
    QLabel* ownSheetText = new QLabel(QStringLiteral("Inside a sheet of its own"), ownSheet);

    SampleWindow() {
        auto* rows = new QVBoxLayout(&window);
        rows->addWidget(panel);
        auto* inside = new QVBoxLayout(panel);
        inside->addWidget(title);
        inside->addWidget(plain);
        inside->addWidget(pill);
        inside->addWidget(button);
        rows->addWidget(ownSheet);
        new QVBoxLayout(pill);
        pill->layout()->addWidget(pillText);
        new QVBoxLayout(ownSheet);
        ownSheet->layout()->addWidget(ownSheetText);
        ownSheet->setStyleSheet(QStringLiteral("QLabel { padding: 3px; font-weight: 700; }"));
        StyleClasses::set(panel, {QStringLiteral("mainPanel")});
        StyleClasses::set(title, {QStringLiteral("sectionTitle")});
        StyleClasses::set(pill, {QStringLiteral("pill"), QStringLiteral("gold")});
        window.resize(240, 220);
        window.show();
    }
    [[nodiscard]] QList<QWidget*> widgets() {
        QList<QWidget*> all{&window};
        return all + window.findChildren<QWidget*>();
    }
};
} // namespace

class WindowStyleSheetTest : public QObject {
    Q_OBJECT
private slots:
    void init() { UiThemeManager::apply(qApp, QStringLiteral("nv-dark"), 1.0); }

    void openWindowChangesThemeInPlace_data() {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QString>("background");
        QTest::newRow("Day") << "nv-light"
                             << "#fbf8f2";
        QTest::newRow("Parchment") << "nv-parchment"
                                   << "#efe5cf";
        QTest::newRow("High contrast") << "nv-contrast"
                                       << "#000000";
    }
    void openWindowChangesThemeInPlace() {
        QFETCH(QString, theme);
        QFETCH(QString, background);
        QDialog window;
        auto* label = new QLabel(QStringLiteral("text"), &window);
        QPointer<QLabel> same = label;
        window.resize(120, 80);
        window.show();
        QCOMPARE(backgroundOf(&window), QString("#10151c"));

        UiThemeManager::apply(qApp, theme);
        QCOMPARE(backgroundOf(&window), background);
        QCOMPARE(window.styleSheet(), UiThemeManager::styleSheet());
        QVERIFY(same);
        // Children take the window's sheet; none carries a copy of its own.
        QVERIFY(label->styleSheet().isEmpty());
        QCOMPARE(label->palette().color(QPalette::WindowText),
                 UiThemeManager::color(QStringLiteral("NvTextSecondaryColor")));
    }

    void windowOpenedAfterAnApplyIsThemed() {
        UiThemeManager::apply(qApp, QStringLiteral("nv-parchment"));
        QDialog window;
        window.resize(60, 40);
        QVERIFY(window.styleSheet().isEmpty());
        window.show();
        QCOMPARE(window.styleSheet(), UiThemeManager::styleSheet());
        QCOMPARE(backgroundOf(&window), QString("#efe5cf"));
    }

    // A parentless widget still being built takes no copy on an apply: it would parse the sheet and restyle
    // itself for nothing, then again when placed inside its window. It is themed once polished.
    void windowNotYetPolishedTakesTheSheetWhenPolished() {
        QDialog building;
        building.resize(60, 40);
        UiThemeManager::apply(qApp, QStringLiteral("nv-light"));
        QVERIFY(building.styleSheet().isEmpty());
        building.show();
        QCOMPARE(building.styleSheet(), UiThemeManager::styleSheet());
        QCOMPARE(backgroundOf(&building), QString("#fbf8f2"));
    }

    // Taken in the middle of the window's polish, the sheet was read for the window and its controls as it
    // reached them, and then dropped and read again (the window's parsed anew) by their own polish. A
    // polished window takes it in one pass, and each widget, and the filters watching it, still see one
    // polish.
    void windowTakesTheSheetOncePolished() {
        QDialog window;
        auto* label = new QLabel(QStringLiteral("text"), &window);
        PolishWatch watch;
        window.installEventFilter(&watch);
        label->installEventFilter(&watch);
        window.resize(60, 40);
        window.show();
        QCOMPARE(window.styleSheet(), UiThemeManager::styleSheet());
        for (QObject* widget : {static_cast<QObject*>(&window), static_cast<QObject*>(label)}) {
            QVERIFY2(watch.polishedWhenStyled.value(widget), widget->metaObject()->className());
            QCOMPARE(watch.polishes.value(widget), 1);
        }
        QCOMPARE(backgroundOf(&window), QString("#10151c"));
        QCOMPARE(label->palette().color(QPalette::WindowText),
                 UiThemeManager::color(QStringLiteral("NvTextSecondaryColor")));
    }

    void dialogWithAParentInheritsItsSheet() {
        QDialog window;
        window.resize(60, 40);
        window.show();
        QDialog child(&window);
        child.resize(60, 40);
        child.show();
        QVERIFY(child.styleSheet().isEmpty());
        UiThemeManager::apply(qApp, QStringLiteral("nv-light"));
        QCOMPARE(backgroundOf(&child), QString("#fbf8f2"));
        QVERIFY(child.styleSheet().isEmpty());
    }

    void windowPlacedInsideAnotherDropsItsCopy() {
        QDialog outer;
        auto* layout = new QVBoxLayout(&outer);
        QWidget inner;
        inner.show();
        QCOMPARE(inner.styleSheet(), UiThemeManager::styleSheet());
        layout->addWidget(&inner);
        QVERIFY(inner.styleSheet().isEmpty());
        UiThemeManager::apply(qApp, QStringLiteral("nv-light"));
        QVERIFY(inner.styleSheet().isEmpty());
        layout->removeWidget(&inner);
        inner.setParent(nullptr);
    }

    void windowWithItsOwnSheetKeepsIt() {
        const QString own = QStringLiteral("QDialog { background: #123456; }");
        QDialog window;
        window.setStyleSheet(own);
        window.resize(60, 40);
        window.show();
        UiThemeManager::apply(qApp, QStringLiteral("nv-light"));
        QCOMPARE(window.styleSheet(), own);
        QCOMPARE(backgroundOf(&window), QString("#123456"));
    }

    // A combo box polishes a bare menu to read its palette, once for each restyle: a copy of the sheet there
    // would be parsed every time. A menu that is shown still takes the sheet.
    void parentlessMenuTakesTheSheetWhenItCanBeSeen_data() {
        QTest::addColumn<bool>("withEntry");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("themed");
        QTest::newRow("empty menu only polished") << false << false << false;
        QTest::newRow("menu polished empty, shown with an entry") << false << true << true;
        QTest::newRow("menu with an entry polished") << true << false << true;
    }
    void parentlessMenuTakesTheSheetWhenItCanBeSeen() {
        QFETCH(bool, withEntry);
        QFETCH(bool, shown);
        QFETCH(bool, themed);
        QMenu menu;
        if (withEntry)
            menu.addAction(QStringLiteral("entry"));
        menu.ensurePolished();
        if (shown) {
            menu.addAction(QStringLiteral("entry"));
            menu.popup(QPoint(0, 0));
        }
        QCOMPARE(menu.styleSheet(), themed ? UiThemeManager::styleSheet() : QString());
        if (shown)
            QCOMPARE(backgroundOf(&menu),
                     UiThemeManager::color(QStringLiteral("NvChromeBackgroundColor")).name());
    }

    void comboBoxListKeepsItsFrameColours() {
        QDialog window;
        auto* box = new QComboBox(&window);
        box->addItems({QStringLiteral("a"), QStringLiteral("b")});
        // Makes the drop-down at once, before the window takes the sheet, as the settings lists do.
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        window.show();
        const QPalette frame = box->view()->parentWidget()->palette();
        QCOMPARE(frame.color(QPalette::Window), QGuiApplication::palette().color(QPalette::Window));
        QCOMPARE(frame.color(QPalette::Base), QGuiApplication::palette().color(QPalette::Base));
    }

    // Replacing a window's sheet restyled its children and everything inside them twice: once on their own
    // and once more as the window's. Each widget is restyled, and told so, once.
    void replacingTheSheetRestylesEachWidgetOnce() {
        SampleWindow sample;
        ChangeWatch watch;
        watch.watch(&sample.window);
        UiThemeManager::apply(qApp, QStringLiteral("nv-light"));
        for (QWidget* widget : sample.widgets()) {
            if (sample.ownSheet->isAncestorOf(widget))
                continue; // Qt restyles a sheet of a widget's own over its inside twice, as ever
            QVERIFY2(watch.count(widget, QEvent::StyleChange) == 1, widget->metaObject()->className());
        }
        QCOMPARE(sample.window.styleSheet(), UiThemeManager::styleSheet());
        QCOMPARE(backgroundOf(&sample.window), QString("#fbf8f2"));
    }

    // The text sizes stay as they were in a theme of the same scale: a label told its font changed measures
    // its text again. A new scale is news, told once.
    void fontsAreNewsOnlyWhenTheyChange_data() {
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("told");
        QTest::newRow("same scale") << 1.0 << 0;
        QTest::newRow("larger text") << 1.3 << 1;
    }
    void fontsAreNewsOnlyWhenTheyChange() {
        QFETCH(double, scale);
        QFETCH(int, told);
        SampleWindow sample;
        ChangeWatch watch;
        watch.watch(&sample.window);
        const QFont before = sample.title->font();
        UiThemeManager::apply(qApp, QStringLiteral("nv-parchment"), scale);
        for (QLabel* label : {sample.title, sample.plain, sample.pillText})
            QVERIFY2(watch.count(label, QEvent::FontChange) == told, qPrintable(label->text()));
        QCOMPARE(sample.title->font() == before, told == 0);
        QCOMPARE(sample.title->font().pixelSize(),
                 qRound(UiThemeManager::fontSize(QStringLiteral("NvFontSizeSectionTitle"))));
        QVERIFY(watch.count(sample.pillText, QEvent::PaletteChange) > 0);
        QCOMPARE(sample.pillText->palette().color(QPalette::WindowText),
                 UiThemeManager::color(QStringLiteral("NvGoldColor")));
    }

    // A window switched through every theme and back looks, widget by widget and pixel by pixel, as one
    // opened in that theme.
    void switchedWindowLooksAsAFreshOne_data() {
        QTest::addColumn<QString>("theme");
        for (const UiThemeDefinition& theme : UiThemeManager::themes())
            QTest::newRow(qPrintable(theme.displayName)) << theme.id;
    }
    void switchedWindowLooksAsAFreshOne() {
        QFETCH(QString, theme);
        SampleWindow switched;
        for (const UiThemeDefinition& each : UiThemeManager::themes())
            UiThemeManager::apply(qApp, each.id);
        UiThemeManager::apply(qApp, theme);
        SampleWindow fresh;
        QCoreApplication::processEvents();
        const QList<QWidget*> ours = switched.widgets();
        const QList<QWidget*> theirs = fresh.widgets();
        QCOMPARE(ours.size(), theirs.size());
        for (qsizetype i = 0; i < ours.size(); ++i) {
            const QByteArray what = ours[i]->metaObject()->className();
            QVERIFY2(ours[i]->font() == theirs[i]->font(), what);
            QVERIFY2(ours[i]->palette() == theirs[i]->palette(), what);
            QVERIFY2(ours[i]->geometry() == theirs[i]->geometry(), what);
        }
        QCOMPARE(switched.window.grab().toImage(), fresh.window.grab().toImage());
    }

    void sheetTheUserReplacedIsNotOverwritten() {
        QDialog window;
        window.show();
        QCOMPARE(window.styleSheet(), UiThemeManager::styleSheet());
        const QString own = QStringLiteral("QDialog { background: #654321; }");
        window.setStyleSheet(own);
        UiThemeManager::apply(qApp, QStringLiteral("nv-contrast"));
        QCOMPARE(window.styleSheet(), own);
    }
};

NV_TEST_CLASS(WindowStyleSheetTest)
#include "WindowStyleSheetTest.moc"
