/*
 * Checks the delivery rules of the Messenger singleton: who is called, in what order, and what
 * happens when handlers delete, subscribe, send or throw in the middle of a send. Subscriptions
 * are held per message type and recipient object, and send calls the handlers directly, so each
 * effect can be checked on the next line without running an event loop. The singleton outlives
 * each test, so init empties it first.
 */
#include "NvTest.h"

#include "Models/Messages/UpdateStatusBarMessage.h"
#include "Services/Messaging/Messenger.h"

#include <stdexcept>

using nv::Messenger;
using nv::UpdateStatusBarMessage;

namespace {
// Has the same layout as ModuleLikeMessage, so only the C++ type can keep the two apart in
// deliveryIsByExactType.
struct OtherMessage
{
    int value = 0;
};
struct ModuleLikeMessage
{
    int value = 0;
};
} // namespace

class MessengerTest : public QObject
{
    Q_OBJECT
private slots:
    // The handlers capture locals of their test by reference, so none may stay registered when the
    // next test sends.
    void init() { Messenger::instance().reset(); }

    void deliversInSubscriptionOrder()
    {
        QObject a, b, c;
        QStringList calls;
        auto& m = Messenger::instance();
        // Subscribing in the order b, a, c differs from both the declaration order and the
        // alphabet, so the expected list can only match the subscription order.
        m.subscribe<UpdateStatusBarMessage>(&b, [&](const UpdateStatusBarMessage& x) { calls << "b:" + x.value; });
        m.subscribe<UpdateStatusBarMessage>(&a, [&](const UpdateStatusBarMessage& x) { calls << "a:" + x.value; });
        m.subscribe<UpdateStatusBarMessage>(&c, [&](const UpdateStatusBarMessage& x) { calls << "c:" + x.value; });
        m.send(UpdateStatusBarMessage{"hi"});
        QCOMPARE(calls, QStringList({"b:hi", "a:hi", "c:hi"}));
    }

    void deletedRecipientIsNeverCalled()
    {
        auto& m = Messenger::instance();
        int calls = 0;
        auto* gone = new QObject;
        QObject kept;
        m.subscribe<OtherMessage>(gone, [&](const OtherMessage&) { ++calls; });
        // Adding 10 instead of 1 makes the total name the handlers that ran: 10 means only the
        // kept recipient, 11 would mean both.
        m.subscribe<OtherMessage>(&kept, [&](const OtherMessage&) { calls += 10; });
        delete gone;
        m.send(OtherMessage{1});
        QCOMPARE(calls, 10);
        // The deleted recipient must not be counted either.
        QCOMPARE(m.recipientCount<OtherMessage>(), 1);
    }

    void recipientDeletedByAnEarlierHandlerOfTheSameSend()
    {
        auto& m = Messenger::instance();
        auto* victim = new QObject;
        QObject killer;
        bool victimCalled = false;
        // The killer subscribes first, so its handler runs while the victim is still waiting for
        // its turn in the same send. The send therefore has to check that each recipient is alive
        // just before calling it.
        m.subscribe<OtherMessage>(&killer, [&](const OtherMessage&) { delete victim; });
        m.subscribe<OtherMessage>(victim, [&](const OtherMessage&) { victimCalled = true; });
        m.send(OtherMessage{});
        QVERIFY(!victimCalled);
    }

    void handlerMaySendReentrantly()
    {
        auto& m = Messenger::instance();
        QObject relay, sink;
        QStringList seen;
        // Nested sends finish before the outer handler continues. Value 1 sends status 2 and then
        // value 2, which sends status 4 and then value 3, which sends status 6 and stops because 3
        // < 3 is false.
        m.subscribe<OtherMessage>(&relay, [&](const OtherMessage& x) {
            seen << QString("other %1").arg(x.value);
            m.send(UpdateStatusBarMessage{QString::number(x.value * 2)});
            if (x.value < 3)
                m.send(OtherMessage{x.value + 1});
        });
        m.subscribe<UpdateStatusBarMessage>(&sink, [&](const UpdateStatusBarMessage& x) { seen << "status " + x.value; });
        m.send(OtherMessage{1});
        QCOMPARE(seen, QStringList({"other 1", "status 2", "other 2", "status 4", "other 3", "status 6"}));
    }

    void subscriberAddedDuringSendHearsOnlyLaterSends()
    {
        auto& m = Messenger::instance();
        QObject first, late;
        int lateCalls = 0;
        m.subscribe<OtherMessage>(&first, [&](const OtherMessage&) {
            // The first send adds this subscription but does not deliver to it. The second send
            // runs this line again, which only replaces the handler, so lateCalls ends at 1.
            m.subscribe<OtherMessage>(&late, [&](const OtherMessage&) { ++lateCalls; });
        });
        m.send(OtherMessage{});
        QCOMPARE(lateCalls, 0);
        m.send(OtherMessage{});
        QCOMPARE(lateCalls, 1);
    }

    void deliveryIsByExactType()
    {
        auto& m = Messenger::instance();
        QObject r;
        int other = 0, moduleLike = 0;
        m.subscribe<OtherMessage>(&r, [&](const OtherMessage&) { ++other; });
        // One recipient may hold a handler for each message type; this subscription does not
        // replace the one above.
        m.subscribe<ModuleLikeMessage>(&r, [&](const ModuleLikeMessage&) { ++moduleLike; });
        m.send(ModuleLikeMessage{2});
        QCOMPARE(other, 0);
        QCOMPARE(moduleLike, 1);
    }

    void secondRegistrationReplacesTheHandler()
    {
        auto& m = Messenger::instance();
        QObject r;
        QStringList calls;
        m.subscribe<OtherMessage>(&r, [&](const OtherMessage&) { calls << "old"; });
        // Same recipient and same type, so this takes the place of the first handler instead of
        // adding a second.
        m.subscribe<OtherMessage>(&r, [&](const OtherMessage&) { calls << "new"; });
        m.send(OtherMessage{});
        QCOMPARE(calls, QStringList({"new"}));
    }

    void handlerGetsItsRecipientBack()
    {
        auto& m = Messenger::instance();
        QObject r;
        r.setObjectName("me");
        QString name;
        // The second template argument gives the type in which the recipient is passed back, so a
        // handler can use self without capturing the object.
        m.subscribe<OtherMessage, QObject>(&r, [&](QObject* self, const OtherMessage&) { name = self->objectName(); });
        m.send(OtherMessage{});
        QCOMPARE(name, QString("me"));
    }

    void handlerFailureReachesTheSender()
    {
        auto& m = Messenger::instance();
        QObject r;
        m.subscribe<OtherMessage>(&r, [](const OtherMessage&) { throw std::runtime_error("boom"); });
        // The exception leaves through send itself, so a sender must be ready for what its
        // recipients throw.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, m.send(OtherMessage{}));
    }

    void messageWithoutRecipientsIsDropped()
    {
        Messenger::instance().send(OtherMessage{5});
        // Sending without subscribers is no error and registers nothing.
        QCOMPARE(Messenger::instance().recipientCount<OtherMessage>(), 0);
    }
};

NV_TEST_CLASS(MessengerTest)
#include "MessengerTest.moc"
