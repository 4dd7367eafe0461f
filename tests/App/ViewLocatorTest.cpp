/*
 * Checks how the locator turns a view model into a widget. One pair is registered before the cases
 * run; build() then gives a new view for exactly that class and a label naming the class for
 * others. match() accepts view models, registered or not, and refuses plain objects and null.
 */
#include "NvTest.h"

#include "App/ViewLocator.h"
#include "ViewModels/ViewModelBase.h"

#include <QLabel>

namespace nv::test {
class ShownViewModel : public nv::ui::ViewModelBase {
    Q_OBJECT
};
// Needs its own Q_OBJECT: without it, metaObject() would report the name of the base class, and
// the derived case would test nothing.
class DerivedShownViewModel : public ShownViewModel {
    Q_OBJECT
};
class UnlistedViewModel : public nv::ui::ViewModelBase {
    Q_OBJECT
};
class ShownView : public QWidget {
    Q_OBJECT
};
} // namespace nv::test

using nv::ui::ViewLocator;
using namespace nv::test;

class ViewLocatorTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { ViewLocator::add<ShownViewModel, ShownView>(); }

    void matchesViewModelsOnly() {
        UnlistedViewModel vm;
        QObject plain;
        QVERIFY(ViewLocator::match(&vm));
        QVERIFY(!ViewLocator::match(&plain));
        QVERIFY(!ViewLocator::match(nullptr));
        QCOMPARE(ViewLocator::build(nullptr), nullptr);
    }

    void buildsANewViewEachTime() {
        ShownViewModel vm;
        // The views have no parent, so the test owns them and deletes them through unique_ptr.
        std::unique_ptr<QWidget> first(ViewLocator::build(&vm));
        std::unique_ptr<QWidget> second(ViewLocator::build(&vm));
        QVERIFY(qobject_cast<ShownView*>(first.get()));
        QVERIFY(qobject_cast<ShownView*>(second.get()));
        QVERIFY(first != second);
    }

    void unlistedClassesSayNotFound_data() {
        QTest::addColumn<bool>("derived");
        QTest::newRow("view model without a view") << false;
        QTest::newRow("derived from a listed view model") << true;
    }
    void unlistedClassesSayNotFound() {
        QFETCH(bool, derived);
        // The cast gives both branches of the conditional a common pointer type, as the two
        // classes do not convert to each other.
        std::unique_ptr<QObject> vm(derived ? static_cast<QObject*>(new DerivedShownViewModel)
                                            : new UnlistedViewModel);
        std::unique_ptr<QWidget> view(ViewLocator::build(vm.get()));
        auto* label = qobject_cast<QLabel*>(view.get());
        QVERIFY(label);
        QCOMPARE(label->text(), QString("Not Found: ") + vm->metaObject()->className());
        // The class name includes its namespace, so equally named classes in different namespaces
        // stay apart.
        QVERIFY(label->text().startsWith("Not Found: nv::test::"));
    }
};

NV_TEST_CLASS(ViewLocatorTest)
#include "ViewLocatorTest.moc"
