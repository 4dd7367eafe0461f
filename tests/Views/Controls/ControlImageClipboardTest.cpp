/*
 * Checks that a control is rendered to an image at the right size and density, put on the
 * clipboard, and reported in the status bar. A fake clipboard stands in for the system's, and a
 * subscription collects status messages, so each test reads both outcomes. The copy is a
 * coroutine, which the tests wait out before looking at either.
 */
#include "NvTest.h"

#include "Models/Messages/UpdateStatusBarMessage.h"
#include "Services/Messaging/Messenger.h"
#include "Services/Ui/Clipboard.h"
#include "Views/Controls/ControlImageClipboard.h"

#include <QCoro/QCoroTask>

#include <stdexcept>

using namespace nv;
using namespace nv::ui;

namespace {
class FakeClipboard : public Clipboard {
public:
    QImage image;
    int images = 0;
    // Works once: setImage clears it before throwing, so the next copy succeeds without the test
    // resetting it.
    bool failNext = false;

    void setText(const QString&) override {}
    void setImage(const QImage& i) override {
        if (failNext) {
            failNext = false;
            throw std::runtime_error("clipboard is busy");
        }
        image = i;
        ++images;
    }
};
} // namespace

class ControlImageClipboardTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        auto fake = std::make_unique<FakeClipboard>();
        // The raw pointer is taken before the fake is moved into Clipboard, which holds it from
        // then on; m_clipboard merely borrows it and is renewed before each test.
        m_clipboard = fake.get();
        Clipboard::setInstance(std::move(fake));
        Messenger::instance().reset();
        m_status.clear();
        Messenger::instance().subscribe<UpdateStatusBarMessage>(
            &m_sink, [this](const UpdateStatusBarMessage& m) { m_status << m.value; });
    }
    void cleanup() { Clipboard::setInstance(nullptr); }

    void pictureSizeFollowsTheScaling_data() {
        QTest::addColumn<double>("scaling");
        QTest::addColumn<QSize>("pixels");
        QTest::addColumn<int>("dpi");
        // 401 x 1.5 is 601.5, rounded up to 602; 300 x 1.5 is exactly 450; and 96 dpi x 1.5 is
        // 144.
        QTest::newRow("1.5 rounds 601.5 up") << 1.5 << QSize(602, 450) << 144;
        QTest::newRow("1.0") << 1.0 << QSize(401, 300) << 96;
    }
    void pictureSizeFollowsTheScaling() {
        QFETCH(double, scaling);
        QFETCH(QSize, pixels);
        QFETCH(int, dpi);
        QWidget control;
        control.resize(401, 300);
        const QImage image = ControlImageClipboard::render(&control, scaling);
        QCOMPARE(image.size(), pixels);
        // QImage keeps its density in whole dots per metre. An inch is 0.0254 m, so 144 dpi is
        // stored as about 5669 and comes back as 143.99, hence the rounding.
        QCOMPARE(qRound(image.dotsPerMeterX() * 0.0254), dpi);
    }

    void copyPutsThePictureOnTheClipboard() {
        QWidget control;
        control.setStyleSheet("background: #123456");
        control.setAttribute(Qt::WA_StyledBackground);
        control.resize(40, 30);
        QCoro::waitFor(ControlImageClipboard::copyAsync(&control));
        QCOMPARE(m_clipboard->images, 1);
        // The copy is rendered at the control's device pixel ratio, so the expected size grows
        // with it on a scaled screen.
        QCOMPARE(m_clipboard->image.size(), QSize(40, 30) * control.devicePixelRatioF());
        QCOMPARE(m_clipboard->image.pixelColor(5, 5), QColor("#123456"));
        QCOMPARE(m_status, QStringList({"Chart copied to clipboard as image"}));
    }

    void controlWithoutSizeDoesNothing() {
        QWidget control;
        // One empty side is enough: nothing is copied and no message is sent, neither success nor
        // failure.
        control.resize(0, 300);
        QCoro::waitFor(ControlImageClipboard::copyAsync(&control));
        QCOMPARE(m_clipboard->images, 0);
        QVERIFY(m_status.isEmpty());
    }

    void failureIsReportedAndTheNextCopyWorks() {
        QWidget control;
        control.resize(20, 20);
        m_clipboard->failNext = true;
        // The exception must not leave the coroutine; its text ends up in the status message
        // instead.
        QCoro::waitFor(ControlImageClipboard::copyAsync(&control));
        QCOMPARE(m_status, QStringList({"Chart copy failed: clipboard is busy"}));
        QCoro::waitFor(ControlImageClipboard::copyAsync(&control));
        QCOMPARE(m_clipboard->images, 1);
        QCOMPARE(m_status.last(), QString("Chart copied to clipboard as image"));
    }

private:
    QObject m_sink;
    QStringList m_status;
    FakeClipboard* m_clipboard = nullptr;
};

NV_TEST_CLASS(ControlImageClipboardTest)
#include "ControlImageClipboardTest.moc"
