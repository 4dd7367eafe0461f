/*
 * Checks the small widgets of the marriage workspace by what they report about themselves. A row
 * widget lists its pieces with part, text, mark and rectangle, and the tests compare these with
 * the row data it was given. The family card is driven through its view model and its fold button,
 * and must keep the same row widgets while it folds and unfolds. Marker pen and dasa date text are
 * checked directly. English and the theme are applied once, before the first widget is built.
 */
#include "NvTest.h"

#include "Controls/Marriage/KutaMarkerControl.h"
#include "Models/Marriage/KutaFamilyDto.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/Kit/Command.h"
#include "ViewModels/Marriage/KutaFamilyViewModel.h"
#include "Views/Binding/StyleClasses.h"
#include "Views/Controls/ElidedLabel.h"
#include "Views/Marriage/KutaFamilyCard.h"
#include "Views/Marriage/KutaRowWidget.h"
#include "Views/Marriage/MarriageWorkspaceView.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QPushButton>

using namespace nv;
using namespace nv::ui;

namespace {

// Names and values are fixed, so the tests vary the verdict and the tradition and can look for
// "Nakshatra" or "Bharani" in the output.
KutaMatchItemDto item(KutaResultLevel level, KutaTradition tradition = KutaTradition::Both) {
    KutaMatchItemDto i;
    i.key = QStringLiteral("k");
    i.displayName = QStringLiteral("Nakshatra");
    i.tradition = tradition;
    i.result = level;
    i.resultText = QStringLiteral("Result");
    i.girlDisplay = QStringLiteral("Ashwini");
    i.boyDisplay = QStringLiteral("Bharani");
    return i;
}

// Marks the row as one of several methods for the same kuta. The caller decides which one is the
// default, and the key tells the rows apart.
KutaVariantRowDto variantRow(const char* key, bool isDefault) {
    KutaVariantRowDto row;
    row.item = item(KutaResultLevel::Good);
    row.item.key = QString::fromLatin1(key);
    row.isDefault = isDefault;
    row.hasSiblings = true;
    return row;
}

} // namespace

/// The kuta row, the family card and the planet and dasa rows as the marriage workspace draws them.
class MarriageTemplatesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        LocalizationService::apply(QStringLiteral("en"));
        UiThemeManager::apply(qApp, QStringLiteral("nv-dark"), 1.0);
    }

    // Enums travel as int columns and are cast back in the test, which spares registering them as
    // metatypes. The chips column lists the expected pieces in the order the row reports them,
    // separated by spaces.
    void rowsShowTheirVerdictMarkersAndChips_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("hasSiblings");
        QTest::addColumn<bool>("isDefault");
        QTest::addColumn<bool>("isHead");
        QTest::addColumn<int>("tradition");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("referenceText");
        QTest::addColumn<QString>("points");
        QTest::addColumn<QString>("pillClasses");
        QTest::addColumn<QString>("marker");
        QTest::addColumn<QString>("markerTip");
        QTest::addColumn<QString>("chips");

        using L = KutaResultLevel;
        const int both = int(KutaTradition::Both);
        const int none = int(KutaReferenceIcon::None);
        // A row without siblings has no marker even though isDefault is false, so the variant
        // marker needs a family.
        QTest::newRow("single very good row: solid leaf pill, name, no marker")
            << int(L::VeryGood) << false << false << true << both << none << QString() << QString()
            << "resultPill veryGood"
            << ""
            << ""
            << "name";
        QTest::newRow("good default of a family: accent ring with its legend")
            << int(L::Good) << true << true << true << both << none << QString() << QString()
            << "resultPill good"
            << "default"
            << "Default method"
            << "name";
        // Neutral adds no class of its own to the pill. The name is missing because the row is not
        // the head of its family.
        QTest::newRow("neutral variant row: plain pill, dashed ring, no name, variant class")
            << int(L::Neutral) << true << false << false << both << none << QString() << QString()
            << "resultPill"
            << "variant"
            << "Variant — same kuta, another method"
            << "";
        QTest::newRow("bad Sri Lankan row with a Moon reference")
            << int(L::Bad) << false << false << true << int(KutaTradition::SriLankan)
            << int(KutaReferenceIcon::Moon) << "Moon nakshatra" << QString() << "resultPill bad"
            << ""
            << ""
            << "name tradition:Sri Lankan reference:moon:Moon nakshatra";
        // Covers the longest list: tradition, reference, counting direction and points must appear
        // in exactly this order.
        QTest::newRow("very bad Indian row with the ascendant glyph and points")
            << int(L::VeryBad) << false << false << true << int(KutaTradition::Indian)
            << int(KutaReferenceIcon::Ascendant) << "Ascendant rashi"
            << "3 / 7"
            << "resultPill veryBad"
            << ""
            << ""
            << "name tradition:Indian reference:as:Ascendant rashi counted points";
        // Without an icon the chip is still made from its text, and the expected entry has no
        // "moon:" or "as:" before it.
        QTest::newRow("a reference text alone still makes its chip")
            << int(L::Good) << false << false << true << both << none << "Moon rashi" << QString()
            << "resultPill good"
            << ""
            << ""
            << "name reference:Moon rashi";
    }
    void rowsShowTheirVerdictMarkersAndChips() {
        QFETCH(int, level);
        QFETCH(bool, hasSiblings);
        QFETCH(bool, isDefault);
        QFETCH(bool, isHead);
        QFETCH(int, tradition);
        QFETCH(int, icon);
        QFETCH(QString, referenceText);
        QFETCH(QString, points);
        QFETCH(QString, pillClasses);
        QFETCH(QString, marker);
        QFETCH(QString, markerTip);
        QFETCH(QString, chips);

        KutaRowView view;
        view.row.item = item(KutaResultLevel(level), KutaTradition(tradition));
        view.row.hasSiblings = hasSiblings;
        view.row.isDefault = isDefault;
        view.row.referenceIcon = KutaReferenceIcon(icon);
        view.row.referenceText = referenceText;
        view.row.pointsText = points;
        // Points and counting direction are filled in together, so the expected chips show both or
        // neither.
        if (!points.isEmpty()) {
            view.row.countedFrom = KutaCountedFrom::Boy;
            view.row.countedFromText = QStringLiteral("counted");
        }
        view.familyName = QStringLiteral("Nakshatra");
        view.isHead = isHead;
        KutaRowWidget row(view);
        // The widget is never shown, so it gets its size here; the rectangles used for the tooltip
        // checks depend on it.
        row.resize(row.sizeHint());

        QCOMPARE(row.pillClasses().join(' '), pillClasses);
        // value(0) gives an empty piece when the list is empty, so a missing pill fails the
        // comparison and does not index out of range.
        QCOMPARE(row.pieces(KutaRowWidget::Part::Pill).value(0).text, view.row.resultLabel());
        // The variant class follows the head flag, not the default flag: it is set on rows that
        // are not the head.
        QCOMPARE(StyleClasses::has(&row, QStringLiteral("variant")), !isHead);
        // Turns the optional marker kind into the word used in the data table, with an empty
        // string for no marker.
        const QString shown = !row.markerKind() ? QString()
                              : *row.markerKind() == KutaMarkerControl::Kind::Default
                                  ? QStringLiteral("default")
                                  : QStringLiteral("variant");
        QCOMPARE(shown, marker);
        const QList<KutaRowWidget::Piece> markers = row.pieces(KutaRowWidget::Part::Marker);
        QCOMPARE(markers.size(), marker.isEmpty() ? 0 : 1);
        if (!markers.isEmpty())
            QCOMPARE(row.toolTipAt(markers.first().rect.center()), markerTip);
        // The pill explains itself by its text, so hovering over it must give no tooltip, even
        // when the marker has one.
        QVERIFY(row.toolTipAt(row.pieces(KutaRowWidget::Part::Pill).value(0).rect.center()).isEmpty());

        QStringList found;
        // Rebuilds the chip list from the pieces. Parts without a case here, such as the pill and
        // the marker, are passed over.
        for (const KutaRowWidget::Piece& piece : row.pieces()) {
            switch (piece.part) {
            case KutaRowWidget::Part::Name:
                QCOMPARE(piece.text, QStringLiteral("Nakshatra"));
                found << QStringLiteral("name");
                break;
            case KutaRowWidget::Part::TraditionChip:
                QCOMPARE(piece.mark, KutaRowWidget::ChipMark::Flag);
                found << QStringLiteral("tradition:") + piece.text;
                break;
            case KutaRowWidget::Part::ReferenceChip:
                found << QStringLiteral("reference:") +
                             (piece.mark == KutaRowWidget::ChipMark::Moon        ? QStringLiteral("moon:")
                              : piece.mark == KutaRowWidget::ChipMark::Ascendant ? QStringLiteral("as:")
                                                                                 : QString()) +
                             piece.text;
                break;
            case KutaRowWidget::Part::CountedFromChip:
                found << QStringLiteral("counted");
                break;
            case KutaRowWidget::Part::Points:
                QCOMPARE(piece.text, points);
                found << QStringLiteral("points");
                break;
            default:
                break;
            }
        }
        // Joined into one string, so a missing, additional or misplaced piece makes the comparison
        // fail.
        QCOMPARE(found.join(' '), chips);
        // The row reads out what it shows: the values and the verdict.
        QVERIFY(row.accessibleName().contains(QStringLiteral("Bharani")));
        QVERIFY(row.accessibleName().contains(view.row.resultLabel()));
    }

    // Chips that wrap onto more lines push the values and the reason down; nothing overlaps, and the
    // verdict keeps to the right edge.
    void rowPiecesNeverOverlapAtAnyWidth_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("a card column's width") << 560;
        // 0 is not a real width; the test replaces it with the row's own minimum.
        QTest::newRow("the narrowest the row takes wraps the chips") << 0;
    }
    void rowPiecesNeverOverlapAtAnyWidth() {
        QFETCH(int, width);
        KutaRowView view;
        view.row = variantRow("k", false);
        view.row.item.tradition = KutaTradition::Indian;
        // Long enough to need several lines in a narrow row, so the text has to wrap beside the
        // pill.
        view.row.item.reasonText =
            QStringLiteral("The ganas do not agree, and the lords of the two signs are "
                           "enemies, which weakens the match further.");
        view.row.referenceIcon = KutaReferenceIcon::Ascendant;
        view.row.referenceText = QStringLiteral("Ascendant rashi");
        view.row.countedFrom = KutaCountedFrom::Boy;
        view.row.countedFromText = QStringLiteral("counted from the boy");
        view.row.pointsText = QStringLiteral("3 / 7");
        view.familyName = QStringLiteral("Stree Deergha");
        view.isHead = true;
        KutaRowWidget row(view);
        // QFETCH declares an ordinary local variable, so the placeholder can be overwritten once
        // the row exists and knows its minimum.
        if (width == 0)
            width = row.minimumSizeHint().width();
        // The height is asked for this very width, because wrapped chips and text make a narrow
        // row taller.
        row.resize(width, row.heightForWidth(width));

        const QList<KutaRowWidget::Piece> pieces = row.pieces();
        // Checked before the loop, since an empty list would pass the overlap test without testing
        // anything.
        QCOMPARE(pieces.size(), 12);
        for (int i = 0; i < pieces.size(); ++i) {
            QVERIFY2(row.rect().contains(pieces[i].rect), qPrintable(pieces[i].text));
            // Starts at i + 1 so that each pair is compared once and no piece with itself; 12
            // pieces give 66 pairs.
            for (int j = i + 1; j < pieces.size(); ++j)
                QVERIFY2(!pieces[i].rect.intersects(pieces[j].rect),
                         qPrintable(pieces[i].text + QStringLiteral(" / ") + pieces[j].text));
        }
        const QRect pill = row.pieces(KutaRowWidget::Part::Pill).first().rect;
        // QRect::right() is the last pixel inside, one less than left plus width. At width 560 the
        // last column is 559, and a margin of 12 puts the pill's edge at 547.
        QCOMPARE(pill.right(), width - 1 - 12);
        const QRect reason = row.pieces(KutaRowWidget::Part::Reason).first().rect;
        // The reason stays left of the pill's column even on lines below the pill.
        QVERIFY(reason.right() < pill.left());
    }

    // Qt measures dashes in pen widths. With a pen 2 wide, 1.6 and 1.2 draw a dash of 3.2 and a
    // gap of 2.4.
    void theVariantMarkerIsDashedInPenWidths() {
        const QPen pen = KutaMarkerControl::variantPen(Qt::gray);
        QCOMPARE(pen.widthF(), 2.0);
        QCOMPARE(pen.dashPattern(), (QList<qreal>{1.6, 1.2}));
    }

    void foldingChangesTheRowsOfTheSameCard() {
        KutaFamilyDto family{QStringLiteral("Nakshatra"),
                             {variantRow("a", true), variantRow("b", false), variantRow("c", false)}};
        KutaFamilyViewModel vm(family, false);
        // The view model is refreshed before the card is built on it.
        vm.refresh();
        KutaFamilyCard card(&vm);
        card.show();
        QCOMPARE(card.rows().size(), 1);
        QVERIFY(!card.foldButton()->isHidden());
        // Three methods with one showing leave two behind the button.
        QCOMPARE(card.foldButton()->text(), QStringLiteral("Show 2 more variants"));
        // Kept as an image, because the icon must differ after unfolding and pictures can be
        // compared by content.
        const QImage collapsed = card.foldButton()->icon().pixmap(18).toImage();

        QTest::mouseClick(card.foldButton(), Qt::LeftButton);
        QCOMPARE(card.rows().size(), 3);
        QCOMPARE(card.foldButton()->text(), QStringLiteral("Hide variants"));
        QVERIFY(card.foldButton()->icon().pixmap(18).toImage() != collapsed);
        QVERIFY(!StyleClasses::has(card.rows().at(0), QStringLiteral("variant")));
        QVERIFY(StyleClasses::has(card.rows().at(2), QStringLiteral("variant")));

        // Folding again hides the variants; unfolding shows the same rows again, in their order.
        const QList<KutaRowWidget*> unfolded = card.rows();
        QTest::mouseClick(card.foldButton(), Qt::LeftButton);
        QCOMPARE(card.rows().size(), 1);
        // Folded rows must be hidden, not deleted: these pointers are still used after the fold.
        QVERIFY(unfolded.at(1)->isHidden() && unfolded.at(2)->isHidden());
        QTest::mouseClick(card.foldButton(), Qt::LeftButton);
        // Compares pointers, so both the identity of the rows and their order must survive
        // folding.
        QCOMPARE(card.rows(), unfolded);
        // Layouts are normally recalculated later, in the event loop. Forcing it here makes the y
        // positions current before they are compared.
        card.layout()->activate();
        QVERIFY(unfolded.at(0)->y() < unfolded.at(1)->y() && unfolded.at(1)->y() < unfolded.at(2)->y());
        // isVisible() is true only when the parents are shown too, which is why the card was shown
        // at the start.
        QVERIFY(unfolded.at(2)->isVisible());

        // With every variant shown there is nothing to fold.
        vm.setShowAllVariants(true);
        // The refresh after the setting brings the card up to date; the fold button then has no
        // purpose and must be hidden.
        vm.refresh();
        QVERIFY(card.foldButton()->isHidden());
    }

    // Date separators usually follow the language, so the same date is written under two of them
    // and must come out as 2024/03/15 in both.
    void dasaDatesUseTheSlashInEveryLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << QStringLiteral("en");
        QTest::newRow("Sinhala") << QStringLiteral("si-LK");
    }
    void dasaDatesUseTheSlashInEveryLanguage() {
        QFETCH(QString, language);
        LocalizationService::apply(language);
        const DateTime start = DateTime::fromQDateTime(QDateTime(QDate(2024, 3, 15), QTime(0, 0)));
        QCOMPARE(MarriageWorkspaceView::dasaDateText(start), QStringLiteral("2024/03/15"));
        // The language is global to the application, so English is put back for tests that compare
        // English texts.
        LocalizationService::apply(QStringLiteral("en"));
    }
};

NV_TEST_CLASS(MarriageTemplatesTest)
#include "MarriageTemplatesTest.moc"
