#include "NvTest.h"

#include "Views/Controls/WrappingLabel.h"

using namespace nv::ui;

namespace {
const QString longText = QStringLiteral("The birth chart dashboard: charts, planet grid, dasa and panchanga, "
                                        "with the tables that go with them.");

/// Height at `width`, size hint and minimum size hint.
QList<QSize> sizes(const QLabel& label, int width) {
    return {QSize(width, label.heightForWidth(width)), label.sizeHint(), label.minimumSizeHint()};
}

void change(QLabel& label, int what) {
    switch (what) {
    case 0:
        label.setText(QStringLiteral("Short"));
        break;
    case 1: {
        QFont font = label.font();
        font.setPixelSize(font.pixelSize() > 0 ? font.pixelSize() * 2 : 30);
        label.setFont(font);
        break;
    }
    case 2:
        label.setContentsMargins(40, 10, 40, 10);
        break;
    case 3:
        label.setIndent(60);
        break;
    case 4:
        label.setMaximumWidth(150);
        break;
    }
}
} // namespace

class WrappingLabelTest : public QObject {
    Q_OBJECT
private slots:
    void sizesFollowWhatTheTextNeeds() {
        WrappingLabel label(longText);
        QLabel plain(longText);
        plain.setWordWrap(true);
        QVERIFY(label.heightForWidth(80) > label.heightForWidth(900));
        for (int width : {80, 200, 900, 80})
            QCOMPARE(sizes(label, width), sizes(plain, width));
    }

    // Each change is made to a plain wrapped QLabel too, after both were measured once: the sizes must
    // then match what QLabel itself answers, not what was remembered before the change.
    void changesAreNotAnsweredFromMemory_data() {
        QTest::addColumn<int>("what");
        QTest::newRow("shorter text") << 0;
        QTest::newRow("larger font") << 1;
        QTest::newRow("wider margins") << 2;
        QTest::newRow("indent") << 3;
        QTest::newRow("narrower maximum") << 4;
    }
    void changesAreNotAnsweredFromMemory() {
        QFETCH(int, what);
        WrappingLabel label(longText);
        QLabel plain(longText);
        plain.setWordWrap(true);
        const QList<QSize> before = sizes(label, 160);
        QCOMPARE(before, sizes(plain, 160));
        change(label, what);
        change(plain, what);
        QVERIFY(sizes(label, 160) != before);
        QCOMPARE(sizes(label, 160), sizes(plain, 160));
    }

    // The sizes of the text before are kept for when it comes back (a language switched back), but only
    // for what they were measured in: a change made meanwhile is answered as QLabel answers it.
    void aTextBackIsMeasuredForWhatItIsShownIn_data() {
        QTest::addColumn<int>("what");
        QTest::newRow("nothing else changed") << -1;
        QTest::newRow("larger font meanwhile") << 1;
        QTest::newRow("wider margins meanwhile") << 2;
        QTest::newRow("indent meanwhile") << 3;
    }
    void aTextBackIsMeasuredForWhatItIsShownIn() {
        QFETCH(int, what);
        const QString sinhala = QStringLiteral(
            "ජන්ම කේන්ද්‍රයක් විවෘත කර නැත · "
            "කොළඹ");
        WrappingLabel label(longText);
        QLabel plain(longText);
        plain.setWordWrap(true);
        QCOMPARE(sizes(label, 160), sizes(plain, 160));
        label.setText(sinhala);
        QVERIFY(sizes(label, 160) != sizes(plain, 160));
        if (what >= 0) {
            change(label, what);
            change(plain, what);
        }
        label.setText(longText);
        QCOMPARE(sizes(label, 160), sizes(plain, 160));
        label.setText(sinhala);
        plain.setText(sinhala);
        QCOMPARE(sizes(label, 160), sizes(plain, 160));
    }
};

NV_TEST_CLASS(WrappingLabelTest)
#include "WrappingLabelTest.moc"
