/*
 * Drives the window service with real view models and watches the top-level windows it makes. A
 * model is handed over by unique_ptr and ends up as a child of its window, so closing the window
 * destroys the model; QPointers observe this from outside. The cases find windows through that
 * parent link or through the dataContext property.
 */
#include "NvTest.h"

#include "App/QtWindowService.h"
#include "App/ViewLocator.h"
#include "ViewModels/Horoscope/ShadvargaViewModel.h"
#include "ViewModels/Horoscope/ZoomedGridViewModel.h"
#include "Views/Horoscope/Windows/ShadvargaWindow.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>

using nv::ui::QtWindowService;
using nv::ui::ZoomedGridViewModel;

class QtWindowServiceTest : public QObject {
    Q_OBJECT
private slots:
    void eachModelGetsItsOwnWindowThatEndsWithIt() {
        QtWindowService windows;
        auto model = std::make_unique<ZoomedGridViewModel>(QList<nv::TathKalaGridRowDto>{});
        // The service takes ownership below, so the test keeps a pointer that turns null when the
        // model is destroyed.
        const QPointer<QObject> first = model.get();
        windows.open(std::move(model));
        windows.open(std::make_unique<ZoomedGridViewModel>(QList<nv::TathKalaGridRowDto>{}));

        QList<QPointer<QWidget>> shown;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->property("dataContext").value<QObject*>())
                shown << w;
        QCOMPARE(shown.size(), 2);
        // The order of topLevelWidgets() is not fixed, so the model's parent decides which of the
        // two windows belongs to it.
        QWidget* view = first->parent() == shown[0] ? shown[0].data() : shown[1].data();
        QCOMPARE(view->property("dataContext").value<QObject*>(), first.data());
        QVERIFY(view->isWindow() && !view->parentWidget());
        // No view is registered yet: the locator's stand-in shows.
        QVERIFY(qobject_cast<QLabel*>(view)->text().startsWith(QStringLiteral("Not Found: ")));

        view->close();
        QTRY_VERIFY(!first);
        // The first window is already closing; this has to end the second one.
        windows.closeAll();
        QTRY_VERIFY(!shown[0] && !shown[1]);
    }

    void escapeClosesASmallWindow() {
        nv::ui::ViewLocator::add<nv::ui::ShadvargaViewModel, nv::ui::ShadvargaWindow>();
        QtWindowService windows;
        auto model = std::make_unique<nv::ui::ShadvargaViewModel>(QList<nv::ShadvargaRowDto>{});
        const QPointer<QObject> shown = model.get();
        windows.open(std::move(model));
        // The parent of the model is the window the service made for it.
        auto* view = qobject_cast<QWidget*>(shown->parent());
        QVERIFY(qobject_cast<nv::ui::ShadvargaWindow*>(view));
        QVERIFY(QTest::qWaitForWindowActive(view));
        QTest::keyClick(view, Qt::Key_Escape);
        QTRY_VERIFY(!shown);
    }
};

NV_TEST_CLASS(QtWindowServiceTest)
#include "QtWindowServiceTest.moc"
