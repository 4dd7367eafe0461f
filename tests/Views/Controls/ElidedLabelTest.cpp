#include "NvTest.h"

#include "Services/Fonts/AppFonts.h"
#include "Services/Ui/UiThemeManager.h"
#include "Views/Binding/StyleClasses.h"
#include "Views/Controls/ElidedLabel.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QToolTip>

#include <cmath>
#include <tuple>

using nv::ui::ElidedLabel;

class ElidedLabelTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { nv::ui::UiThemeManager::apply(qApp, QStringLiteral("nv-dark"), 1.0); }

    // A layout leaves the minimum text whole, with room for the ellipsis after it; the rest is cut.
    void keepsItsMinimumTextWhole_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("minimum");
        QTest::newRow("date before a place") << QStringLiteral("2026 December 17   23:58:59  ·  6 Deg 55' N")
                                             << QStringLiteral("2026 December 17   23:58:59");
        QTest::newRow("Sinhala") << QStringLiteral("ජන්ම කේන්ද්‍රයක් විවෘත කර නැත · "
                                                   "කොළඹ")
                                 << QStringLiteral("ජන්ම කේන්ද්‍රයක්");
        QTest::newRow("minimum is all of it") << QStringLiteral("Anuradha") << QStringLiteral("Anuradha");
    }
    void keepsItsMinimumTextWhole() {
        QFETCH(QString, text);
        QFETCH(QString, minimum);
        QWidget host;
        auto* row = new QHBoxLayout(&host);
        row->setContentsMargins(0, 0, 0, 0);
        auto* label = new ElidedLabel(text);
        label->setMinimumText(minimum);
        row->addWidget(label);
        host.resize(1, 40); // the layout holds it at its minimum
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        const QString shown = label->fontMetrics().elidedText(text, Qt::ElideRight, label->width());
        QVERIFY2(shown.startsWith(minimum), qPrintable(shown));
        QCOMPARE(label->isElided(), minimum != text);
    }

    // A wrapping label's height at a width follows a new text and a new font, however often it was
    // asked at that width before.
    void wrappedHeightFollowsItsTextAndFont() {
        ElidedLabel label(QStringLiteral("Sun Moon"));
        label.setStyleSheet(QStringLiteral("font-size: 14px"));
        label.setWrapsBeforeEliding(true);
        const int width = label.fontMetrics().horizontalAdvance(QStringLiteral("Sun Moon")) + 4;
        const int oneLine = label.heightForWidth(width);
        QCOMPARE(label.heightForWidth(width), oneLine);

        label.setText(QStringLiteral("Sun Moon Mars Mercury Jupiter"));
        const int lines = label.heightForWidth(width);
        QVERIFY2(lines > 2 * oneLine, qPrintable(QStringLiteral("%1 at one line %2").arg(lines).arg(oneLine)));
        label.setText(QStringLiteral("Sun Moon"));
        QCOMPARE(label.heightForWidth(width), oneLine);

        label.setText(QStringLiteral("Sun Moon Mars Mercury Jupiter"));
        label.setStyleSheet(QStringLiteral("font-size: 28px"));
        QVERIFY(label.heightForWidth(width) > lines);
    }

    // Before it has a width, a wrapping label has the toolkit's placeholder one and often not its own font
    // yet: lines measured then were dropped at its first resize, a font engine loaded for nothing.
    void linesWaitForTheFirstWidth() {
        QWidget host;
        auto* label = new ElidedLabel(&host);
        label->setWrapsBeforeEliding(true);
        label->setText(QStringLiteral("Sun Moon Mars Mercury Jupiter Venus Saturn Rahu Ketu"));
        host.setStyleSheet(QStringLiteral("font-size: 14px"));
        const int oneLine = label->sizeHint().height();
        QCOMPARE(label->minimumSizeHint().height(), oneLine);

        label->setGeometry(0, 0, 90, oneLine);
        host.resize(90, 400);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QVERIFY(label->minimumSizeHint().height() > 2 * oneLine);
        QCOMPARE(label->minimumSizeHint().height(), label->heightForWidth(90));
    }

    // What a label measured and drew is kept only for its text and font: after either changes, it
    // measures and draws as a label made with the new ones.
    void measuresAndDrawsAsNewAfterAChange_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("sheet");
        const QString english = QStringLiteral("Vimsottari maha dasa of the Moon");
        QTest::newRow("another text") << QStringLiteral("Yogini dasa of Mangala, longer") << QString();
        QTest::newRow("a larger font") << english << QStringLiteral("font-size: 20px");
        QTest::newRow("spaced font, Sinhala text")
            << QStringLiteral("විංශෝත්තරී මහා දශාව") << QStringLiteral("letter-spacing: 2px");
    }
    void measuresAndDrawsAsNewAfterAChange() {
        QFETCH(QString, text);
        QFETCH(QString, sheet);
        const auto place = [](ElidedLabel& label) {
            label.resize(150, label.sizeHint().height());
            return label.grab().toImage();
        };
        ElidedLabel used(QStringLiteral("Vimsottari maha dasa of the Moon"));
        used.setStyleSheet(QStringLiteral("letter-spacing: 0px"));
        place(used);
        QVERIFY(used.isElided());
        used.setText(text);
        if (!sheet.isEmpty())
            used.setStyleSheet(sheet);
        const QImage drawn = place(used);

        ElidedLabel fresh(text);
        fresh.setStyleSheet(sheet.isEmpty() ? QStringLiteral("letter-spacing: 0px") : sheet);
        QCOMPARE(drawn, place(fresh));
        QCOMPARE(used.sizeHint(), fresh.sizeHint());
        QCOMPARE(used.minimumSizeHint(), fresh.minimumSizeHint());
        QCOMPARE(used.isElided(), fresh.isElided());
    }

    // A label given back the text it showed before (a language switched back) measures and draws it as a
    // label made with it would, whatever else changed meanwhile.
    void measuresAsNewWhenItsTextComesBack_data() {
        QTest::addColumn<bool>("wraps");
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QMargins>("margins");
        QTest::newRow("nothing else changed") << false << QString() << QMargins();
        QTest::newRow("wrapping, nothing else changed") << true << QString() << QMargins();
        QTest::newRow("a larger font meanwhile") << false << QStringLiteral("font-size: 24px") << QMargins();
        QTest::newRow("wrapping, a larger font meanwhile")
            << true << QStringLiteral("font-size: 24px") << QMargins();
        QTest::newRow("wider margins meanwhile") << false << QString() << QMargins(6, 9, 6, 9);
    }
    void measuresAsNewWhenItsTextComesBack() {
        QFETCH(bool, wraps);
        QFETCH(QString, sheet);
        QFETCH(QMargins, margins);
        const QString english = QStringLiteral("Vimsottari maha dasa of the Moon");
        const QString sinhala = QStringLiteral("විංශෝත්තරී මහා දශාව");
        const auto measured = [wraps](ElidedLabel& label) {
            label.ensurePolished();
            label.resize(150, wraps ? label.heightForWidth(150) : label.sizeHint().height());
            return std::make_tuple(label.sizeHint(), label.minimumSizeHint(), label.heightForWidth(90),
                                   label.isElided(), label.grab().toImage());
        };
        ElidedLabel used(english);
        used.setWrapsBeforeEliding(wraps);
        used.setStyleSheet(QStringLiteral("font-size: 14px"));
        measured(used);
        used.setText(sinhala);
        measured(used);
        if (!sheet.isEmpty())
            used.setStyleSheet(sheet);
        if (!margins.isNull())
            used.setContentsMargins(margins);
        used.setText(english);

        ElidedLabel fresh(english);
        fresh.setWrapsBeforeEliding(wraps);
        fresh.setStyleSheet(sheet.isEmpty() ? QStringLiteral("font-size: 14px") : sheet);
        fresh.setContentsMargins(margins);
        QCOMPARE(measured(used), measured(fresh));
        used.setText(sinhala);
        fresh.setText(sinhala);
        QCOMPARE(measured(used), measured(fresh));
    }

    // The line that holds both scripts is as high as one of Latin and Sinhala letters laid out together, at
    // every size and weight the status bar takes; it is only reckoned without shaping the Sinhala letters.
    void bothScriptsLineIsAsHighAsAMixedLine_data() {
        QTest::addColumn<int>("pixels");
        QTest::addColumn<int>("weight");
        for (int pixels : {9, 11, 12, 13, 14, 16, 17, 18, 21, 23, 24, 31})
            for (int weight : {400, 600, 700})
                QTest::addRow("%d px, weight %d", pixels, weight) << pixels << weight;
    }
    void bothScriptsLineIsAsHighAsAMixedLine() {
        QFETCH(int, pixels);
        QFETCH(int, weight);
        QFont font = nv::AppFonts::font(nv::AppFonts::uiFamily);
        font.setPixelSize(pixels);
        font.setWeight(QFont::Weight(weight));
        const QString mixed = QStringLiteral("Ag\u0DC1\u0DCA\u200D\u0DBB\u0DD3\u0DBD\u0D82");
        const int laidOut =
            QFontMetrics(font).boundingRect(QRect(0, 0, 2000, 2000), Qt::TextSingleLine, mixed).height();
        QCOMPARE(ElidedLabel::bothScriptsLineHeight(font), laidOut);
        // The Sinhala letters stand higher: a line of Latin alone would be too low.
        QVERIFY(QFontMetrics(font).height() < laidOut);
    }

    // Under the class of the application styles it takes the rule's size, weight and colour, and a
    // heading too long for its place shows whole in its tool tip.
    void panelHeadingIsStyledAndCut() {
        QWidget host;
        auto* row = new QHBoxLayout(&host);
        auto* heading = new ElidedLabel(QStringLiteral("VIMSOTTARI DASA BALANCE AT BIRTH AND SUB-PERIODS"));
        nv::ui::StyleClasses::add(heading, QStringLiteral("panelHeadLabel"));
        heading->setMinimumText(QStringLiteral("VIMSOTTARI"));
        row->addWidget(heading);
        host.resize(160, 40);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QCOMPARE(heading->font().weight(), QFont::DemiBold);
        QCOMPARE(heading->font().pixelSize(),
                 std::lround(nv::ui::UiThemeManager::fontSize(QStringLiteral("NvFontSizeTableHeader"))));
        QCOMPARE(heading->palette().color(QPalette::WindowText),
                 nv::ui::UiThemeManager::brush(QStringLiteral("NvTextMutedBrush")).color());
        QVERIFY(heading->isElided());

        QHelpEvent help(QEvent::ToolTip, QPoint(4, 4), heading->mapToGlobal(QPoint(4, 4)));
        QApplication::sendEvent(heading, &help);
        QTRY_COMPARE(QToolTip::text(), heading->text());
        QToolTip::hideText();
    }
};

NV_TEST_CLASS(ElidedLabelTest)
#include "ElidedLabelTest.moc"
