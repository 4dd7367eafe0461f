/*
 * Checks how the locator turns a view model into a widget: it looks up the view registered for the
 * object's class and role, makes it, hands it the model and places it under the host if one is
 * given. The stub views keep the model and, in the placed pair, the parent their constructor saw,
 * so the tests can read back how they were made. Registrations are static and last for the whole
 * run, so what one test adds is still there for the next. A class or role without a view yields a
 * label that says so.
 */
#include "NvTest.h"

#include "ViewModels/ViewModelBase.h"
#include "Views/ViewLocator.h"

#include <QLabel>

namespace nv::test {
class ShownViewModel : public nv::ui::ViewModelBase {
    Q_OBJECT
};
// Never registered itself, though its base is; it shows that lookup goes by the exact class and
// does not fall back to the base's view.
class DerivedShownViewModel : public ShownViewModel {
    Q_OBJECT
};
// Has no view at first; two tests register ModelPage for it, in the content role alone.
class UnlistedViewModel : public nv::ui::ViewModelBase {
    Q_OBJECT
};
// No test registers a view for it, so it stays unlisted whatever order the tests run in.
// UnlistedViewModel could not serve, since other tests give it a view.
class ListlessViewModel : public nv::ui::ViewModelBase {
    Q_OBJECT
};
class ShownView : public QWidget {
    Q_OBJECT
};
// A toolbar that takes its model by setViewModel, a page that takes it by its constructor.
class ShownToolbar : public QWidget {
    Q_OBJECT
public:
    void setViewModel(ShownViewModel* model) { shown = model; }
    ShownViewModel* shown = nullptr;
};
class ModelPage : public QWidget {
    Q_OBJECT
public:
    // Takes no parent, so the locator has to place the page under its host after making it.
    explicit ModelPage(UnlistedViewModel* model)
        : shown(model) {}
    UnlistedViewModel* shown;
};
// Views that take their parent, and note the one they were made under.
class PlacedViewModel : public nv::ui::ViewModelBase {
    Q_OBJECT
};
class PlacedPage : public QWidget {
    Q_OBJECT
public:
    PlacedPage(PlacedViewModel* model, QWidget* parent)
        : QWidget(parent)
        , shown(model)
        , madeUnder(parent) {}
    PlacedViewModel* shown;
    // Fixed in the constructor, unlike parentWidget(), which a later setParent would also change;
    // it tells being made under the host from being moved there.
    QWidget* madeUnder;
};
class PlacedToolbar : public QWidget {
    Q_OBJECT
public:
    explicit PlacedToolbar(QWidget* parent = nullptr)
        : QWidget(parent)
        , madeUnder(parent) {}
    void setViewModel(PlacedViewModel* model) { shown = model; }
    PlacedViewModel* shown = nullptr;
    QWidget* madeUnder;
};
} // namespace nv::test

using nv::ui::ViewLocator;
using namespace nv::test;

class ViewLocatorTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        ViewLocator::add<ShownViewModel, ShownView>();
        // The same view model class can have one view for each role; the call above, without a
        // role, registers the content view.
        ViewLocator::add<ShownViewModel, ShownToolbar>(ViewLocator::Role::Toolbar);
    }

    void matchesViewModelsOnly() {
        UnlistedViewModel vm;
        QObject plain;
        // Matching asks whether the object is a view model, not whether a view is registered: this
        // one matches without needing an entry.
        QVERIFY(ViewLocator::match(&vm));
        QVERIFY(!ViewLocator::match(&plain));
        QVERIFY(!ViewLocator::match(nullptr));
        // A null model gives no widget at all, unlike an unlisted one, which gives the not-found
        // label.
        QCOMPARE(ViewLocator::build(nullptr), nullptr);
    }

    void buildsANewViewEachTime() {
        ShownViewModel vm;
        // Built without a host, the view has no parent to delete it, so the caller owns it.
        std::unique_ptr<QWidget> first(ViewLocator::build(&vm));
        std::unique_ptr<QWidget> second(ViewLocator::build(&vm));
        QVERIFY(qobject_cast<ShownView*>(first.get()));
        QVERIFY(qobject_cast<ShownView*>(second.get()));
        QVERIFY(first != second);
    }

    void eachRoleHasItsOwnViewWhichGetsTheModel() {
        ShownViewModel vm;
        std::unique_ptr<QWidget> page(ViewLocator::build(&vm));
        std::unique_ptr<QWidget> bar(ViewLocator::build(&vm, ViewLocator::Role::Toolbar));
        QVERIFY(qobject_cast<ShownView*>(page.get()));
        QCOMPARE(qobject_cast<ShownToolbar*>(bar.get())->shown, &vm);

        // Registered here and again in the parent test, so neither depends on the other having
        // run; adding the same pair twice does no harm to the lookups.
        ViewLocator::add<UnlistedViewModel, ModelPage>();
        UnlistedViewModel other;
        std::unique_ptr<QWidget> built(ViewLocator::build(&other));
        QCOMPARE(qobject_cast<ModelPage*>(built.get())->shown, &other);
        // A role nobody registered for that class is not found, even where another role is.
        std::unique_ptr<QWidget> missing(ViewLocator::build(&other, ViewLocator::Role::Toolbar));
        QVERIFY(qobject_cast<QLabel*>(missing.get()));
    }

    // A view that takes a parent is made under the host's, so its parts are styled by the sheet they show
    // under as they are made; one that takes none, and the not-found label, are placed there once made.
    void viewsAreMadeUnderTheParentTheyAreBuiltFor() {
        ViewLocator::add<PlacedViewModel, PlacedPage>();
        ViewLocator::add<PlacedViewModel, PlacedToolbar>(ViewLocator::Role::Toolbar);
        // Owns the views built below, since they become its children; that is why they are held by
        // raw pointers.
        QWidget holder;
        PlacedViewModel vm;
        auto* page = qobject_cast<PlacedPage*>(ViewLocator::build(&vm, ViewLocator::Role::Content, &holder));
        auto* bar =
            qobject_cast<PlacedToolbar*>(ViewLocator::build(&vm, ViewLocator::Role::Toolbar, &holder));
        QVERIFY(page && bar);
        QCOMPARE(page->madeUnder, &holder);
        QCOMPARE(page->shown, &vm);
        QCOMPARE(bar->madeUnder, &holder);
        QCOMPARE(bar->shown, &vm);

        ViewLocator::add<UnlistedViewModel, ModelPage>();
        UnlistedViewModel unlisted;
        // Passing Role::Content finds the view that was added without naming a role, so content is
        // the default.
        QWidget* placedLater = ViewLocator::build(&unlisted, ViewLocator::Role::Content, &holder);
        QWidget* missing = ViewLocator::build(&unlisted, ViewLocator::Role::Toolbar, &holder);
        QCOMPARE(qobject_cast<ModelPage*>(placedLater)->shown, &unlisted);
        QVERIFY(qobject_cast<QLabel*>(missing));
        for (QWidget* view : {static_cast<QWidget*>(page), static_cast<QWidget*>(bar), placedLater, missing})
            QCOMPARE(view->parentWidget(), &holder);

        // Without a host the constructor gets a null parent and the view is a window of its own.
        std::unique_ptr<QWidget> own(ViewLocator::build(&vm));
        QCOMPARE(qobject_cast<PlacedPage*>(own.get())->madeUnder, nullptr);
        QVERIFY(own->isWindow());
    }

    void unlistedClassesSayNotFound_data() {
        QTest::addColumn<bool>("derived");
        QTest::newRow("view model without a view") << false;
        QTest::newRow("derived from a listed view model") << true;
    }
    void unlistedClassesSayNotFound() {
        QFETCH(bool, derived);
        // The cast gives both branches one type, as the conditional operator cannot join two
        // unrelated class pointers by itself.
        std::unique_ptr<QObject> vm(derived ? static_cast<QObject*>(new DerivedShownViewModel)
                                            : new ListlessViewModel);
        std::unique_ptr<QWidget> view(ViewLocator::build(vm.get()));
        auto* label = qobject_cast<QLabel*>(view.get());
        QVERIFY(label);
        // The name comes from the object's own meta-object, so the derived case must report the
        // derived class rather than its listed base.
        QCOMPARE(label->text(), QString("Not Found: ") + vm->metaObject()->className());
        // Pins that the class name is shown with its namespace.
        QVERIFY(label->text().startsWith("Not Found: nv::test::"));
    }
};

NV_TEST_CLASS(ViewLocatorTest)
#include "ViewLocatorTest.moc"
