#include "NvTest.h"

#include "Views/Controls/WrappingLabel.h"

using namespace nv::ui;

namespace {
const QString longText = QStringLiteral("The birth chart dashboard: charts, planet grid, dasa and panchanga, "
                                        "with the tables that go with them.");

/// The height a plain QLabel gives for the same text, font and margins.
int plainHeight(const WrappingLabel& label, int width) {
    QLabel plain(label.text());
    plain.setWordWrap(true);
    plain.setFont(label.font());
    plain.setContentsMargins(label.contentsMargins());
    plain.setIndent(label.indent());
    return plain.heightForWidth(width);
}
} // namespace

class WrappingLabelTest : public QObject {
    Q_OBJECT
private slots:
    void heightFollowsWhatTheTextNeeds() {
        WrappingLabel label(longText);
        const int narrow = label.heightForWidth(80);
        QVERIFY(narrow > label.heightForWidth(900));
        for (int width : {80, 200, 900, 80})
            QCOMPARE(label.heightForWidth(width), plainHeight(label, width));
    }

    void changesAreNotAnsweredFromMemory_data() {
        QTest::addColumn<int>("change");
        QTest::newRow("shorter text") << 0;
        QTest::newRow("larger font") << 1;
        QTest::newRow("wider margins") << 2;
        QTest::newRow("indent") << 3;
    }
    void changesAreNotAnsweredFromMemory() {
        QFETCH(int, change);
        WrappingLabel label(longText);
        const int before = label.heightForWidth(160);
        switch (change) {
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
        }
        QVERIFY(label.heightForWidth(160) != before);
        QCOMPARE(label.heightForWidth(160), plainHeight(label, 160));
    }
};

NV_TEST_CLASS(WrappingLabelTest)
#include "WrappingLabelTest.moc"
