#include "NvTest.h"

#include "Services/Localization/LocalizationService.h"
#include "Views/Horoscope/Dialogs/DialogLayout.h"

#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <memory>

using nv::ui::DialogLayout;

namespace {

QScreen* screenNamed(const QString& name) {
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->name() == name)
            return screen;
    return nullptr;
}

/// A window standing on a screen, in the normal state, as the main window a dialog opens over: smaller
/// than the screen, or with its own area as large as the screen's, its frame past the screen's edges.
struct ParentWindow {
    ParentWindow(QScreen* screen, bool fillsScreen) {
        const QRect free = screen->availableGeometry();
        window.move(free.topLeft() + (fillsScreen ? QPoint() : QPoint(20, 20)));
        window.resize(fillsScreen ? free.size() : QSize(800, 500));
        window.show();
    }
    QWidget window;
};

/// A form dialog: a form `formHeight` tall, below it a row `extraHeight` tall (none at 0) and a row of
/// two buttons.
std::unique_ptr<QDialog> formDialogOf(QWidget* parent, int formHeight, int extraHeight) {
    auto dialog = std::make_unique<QDialog>(parent);
    QVBoxLayout* rows =
        DialogLayout::formDialog(dialog.get(), QStringLiteral("NvString.Dialog.BirthData.Title"));
    auto* form = new QWidget(rows->parentWidget());
    form->setFixedSize(400, formHeight);
    rows->addWidget(form);
    auto* outer = static_cast<QVBoxLayout*>(dialog->layout());
    if (extraHeight > 0) {
        auto* extra = new QLabel(QStringLiteral("Notes"), dialog.get());
        extra->setFixedHeight(extraHeight);
        outer->addWidget(extra);
    }
    outer->addLayout(DialogLayout::buttonRow(
        16, {DialogLayout::button(dialog.get(), "CancelButton", QStringLiteral("NvString.Action.Cancel")),
             DialogLayout::button(dialog.get(), "OkButton", QStringLiteral("NvString.Action.Ok"))}));
    return dialog;
}

QRect onScreen(const QWidget* widget) {
    return {widget->mapToGlobal(QPoint(0, 0)), widget->size()};
}

} // namespace

/// A form dialog opens whole on the screen of the window it opens over, its buttons on the screen, its
/// form scrolling only where that screen is too short for it.
class DialogLayoutTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY2(screenNamed(QStringLiteral("small")), "run with the folder's screens.json");
        nv::LocalizationService::apply(QStringLiteral("en"));
    }

    void opensWholeOnItsParentsScreen_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("formHeight"); // 0: a little shorter than the screen leaves it
        QTest::addColumn<int>("extraHeight");
        QTest::addColumn<bool>("scrolls");
        QTest::addColumn<bool>("parentFillsScreen");
        QTest::newRow("a tall form on the primary screen") << "laptop" << 2000 << 0 << true << false;
        QTest::newRow("a tall form on a smaller second screen") << "small" << 2000 << 0 << true << false;
        QTest::newRow("a tall form beside a tall row, second screen")
            << "small" << 2000 << 200 << true << false;
        QTest::newRow("a tall form beside a tall row, primary screen")
            << "laptop" << 2000 << 240 << true << false;
        QTest::newRow("a tall form over a window as large as the screen")
            << "small" << 2000 << 0 << true << true;
        QTest::newRow("a form that fits is shown whole") << "laptop" << 0 << 0 << false << false;
        QTest::newRow("a form that fits beside a tall row is shown whole")
            << "small" << 0 << 200 << false << false;
    }
    void opensWholeOnItsParentsScreen() {
        QFETCH(QString, screen);
        QFETCH(int, formHeight);
        QFETCH(int, extraHeight);
        QFETCH(bool, scrolls);
        QFETCH(bool, parentFillsScreen);
        QScreen* display = screenNamed(screen);
        ParentWindow parent(display, parentFillsScreen);
        QVERIFY(QTest::qWaitForWindowExposed(&parent.window));
        const QRect free = display->availableGeometry();
        const int frame = parent.window.frameGeometry().height() - parent.window.height();
        // The margins (12 above and below) and the button row (16 above a button) beside the form.
        const std::unique_ptr<QPushButton> probe(
            DialogLayout::button(nullptr, "Probe", QStringLiteral("NvString.Action.Cancel")));
        const int beside = 24 + extraHeight + 16 + probe->sizeHint().height();
        if (formHeight == 0)
            formHeight = free.height() - frame - beside - 10;

        const auto dialog = formDialogOf(&parent.window, formHeight, extraHeight);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));

        QCOMPARE(dialog->screen(), display);
        QVERIFY2(free.contains(dialog->frameGeometry()),
                 qPrintable(QStringLiteral("frame %1,%2 %3×%4")
                                .arg(dialog->frameGeometry().x())
                                .arg(dialog->frameGeometry().y())
                                .arg(dialog->frameGeometry().width())
                                .arg(dialog->frameGeometry().height())));
        for (const char* name : {"CancelButton", "OkButton"})
            QVERIFY2(free.contains(onScreen(dialog->findChild<QPushButton*>(QLatin1String(name)))), name);
        const auto* scroller = dialog->findChild<QScrollArea*>();
        QCOMPARE(scroller->verticalScrollBar()->isVisible(), scrolls);
        if (scrolls) {
            // The form takes what the screen leaves it, not less.
            QVERIFY2(dialog->frameGeometry().height() >= free.height() - 2,
                     qPrintable(QString::number(dialog->frameGeometry().height())));
        } else {
            QCOMPARE(scroller->height(), formHeight);
        }
    }
};

NV_TEST_CLASS(DialogLayoutTest)
#include "DialogLayoutTest.moc"
