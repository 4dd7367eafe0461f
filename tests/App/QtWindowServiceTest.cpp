#include "NvTest.h"

#include "App/QtWindowService.h"
#include "ViewModels/Horoscope/ZoomedGridViewModel.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>

using nv::ui::QtWindowService;
using nv::ui::ZoomedGridViewModel;

class QtWindowServiceTest : public QObject {
    Q_OBJECT
private slots:
    void eachModelGetsItsOwnWindowThatEndsWithIt() {
        QtWindowService windows;
        auto model = std::make_unique<ZoomedGridViewModel>(QList<nv::TathKalaGridRowDto>{});
        const QPointer<QObject> first = model.get();
        windows.open(std::move(model));
        windows.open(std::make_unique<ZoomedGridViewModel>(QList<nv::TathKalaGridRowDto>{}));

        QList<QPointer<QWidget>> shown;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->property("dataContext").value<QObject*>())
                shown << w;
        QCOMPARE(shown.size(), 2);
        QWidget* view = first->parent() == shown[0] ? shown[0].data() : shown[1].data();
        QCOMPARE(view->property("dataContext").value<QObject*>(), first.data());
        QVERIFY(view->isWindow() && !view->parentWidget());
        // No view is registered yet: the locator's stand-in shows.
        QVERIFY(qobject_cast<QLabel*>(view)->text().startsWith(QStringLiteral("Not Found: ")));

        view->close();
        QTRY_VERIFY(!first);
        windows.closeAll();
        QTRY_VERIFY(!shown[0] && !shown[1]);
    }
};

NV_TEST_CLASS(QtWindowServiceTest)
#include "QtWindowServiceTest.moc"
