#include "NvTest.h"

#include "Services/Ui/UiThemeManager.h"
#include "Services/Ui/WindowStyleSheet.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QPointer>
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
