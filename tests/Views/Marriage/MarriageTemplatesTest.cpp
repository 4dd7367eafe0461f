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

QStringList labelTexts(const QWidget* widget) {
    QStringList texts;
    for (const QLabel* l : widget->findChildren<QLabel*>())
        texts << l->text();
    return texts;
}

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
        QTest::newRow("single very good row: solid leaf pill, name, no marker")
            << int(L::VeryGood) << false << false << true << both << none << QString() << QString()
            << "resultPill veryGood"
            << "" << "" << "name";
        QTest::newRow("good default of a family: accent ring with its legend")
            << int(L::Good) << true << true << true << both << none << QString() << QString() << "resultPill good"
            << "default" << "Default method" << "name";
        QTest::newRow("neutral variant row: plain pill, dashed ring, no name, variant class")
            << int(L::Neutral) << true << false << false << both << none << QString() << QString()
            << "resultPill"
            << "variant" << "Variant — same kuta, another method" << "";
        QTest::newRow("bad Sri Lankan row with a Moon reference")
            << int(L::Bad) << false << false << true << int(KutaTradition::SriLankan) << int(KutaReferenceIcon::Moon)
            << "Moon nakshatra" << QString() << "resultPill bad"
            << "" << "" << "name tradition:Sri Lankan reference:moon:Moon nakshatra";
        QTest::newRow("very bad Indian row with the ascendant glyph and points")
            << int(L::VeryBad) << false << false << true << int(KutaTradition::Indian)
            << int(KutaReferenceIcon::Ascendant) << "Ascendant rashi" << "3 / 7" << "resultPill veryBad"
            << "" << "" << "name tradition:Indian reference:as:Ascendant rashi counted points";
        QTest::newRow("a reference text alone still makes its chip")
            << int(L::Good) << false << false << true << both << none << "Moon rashi" << QString()
            << "resultPill good"
            << "" << "" << "name reference:Moon rashi";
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
        if (!points.isEmpty()) {
            view.row.countedFrom = KutaCountedFrom::Boy;
            view.row.countedFromText = QStringLiteral("counted");
        }
        view.familyName = QStringLiteral("Nakshatra");
        view.isHead = isHead;
        KutaRowWidget row(view);

        QCOMPARE(StyleClasses::get(row.pill()).join(' '), pillClasses);
        QCOMPARE(row.pill()->findChild<QLabel*>()->text(), view.row.resultLabel());
        QCOMPARE(StyleClasses::has(&row, QStringLiteral("variant")), !isHead);
        const QString shown = !row.marker() ? QString()
                              : row.marker()->kind() == KutaMarkerControl::Kind::Default ? QStringLiteral("default")
                                                                                          : QStringLiteral("variant");
        QCOMPARE(shown, marker);
        if (row.marker())
            QCOMPARE(row.marker()->toolTip(), markerTip);

        QStringList found;
        if (labelTexts(&row).contains(QStringLiteral("Nakshatra")))
            found << QStringLiteral("name");
        if (auto* chip = row.findChild<QFrame*>(QStringLiteral("traditionChip")))
            found << QStringLiteral("tradition:") + labelTexts(chip).join(',');
        if (auto* chip = row.findChild<QFrame*>(QStringLiteral("referenceChip"))) {
            QString mark;
            for (const QLabel* l : chip->findChildren<QLabel*>()) {
                if (StyleClasses::has(l, QStringLiteral("chipIcon")))
                    mark = QStringLiteral("moon:");
                if (StyleClasses::has(l, QStringLiteral("ascGlyph")))
                    mark = QStringLiteral("as:");
            }
            found << QStringLiteral("reference:") + mark + chip->findChildren<QLabel*>().last()->text();
        }
        if (row.findChild<QFrame*>(QStringLiteral("countedFromChip")))
            found << QStringLiteral("counted");
        if (auto* line = row.findChild<QLabel*>(QStringLiteral("pointsLine"))) {
            QCOMPARE(line->text(), points);
            found << QStringLiteral("points");
        }
        QCOMPARE(found.join(' '), chips);
    }

    void theVariantMarkerIsDashedInPenWidths() {
        const QPen pen = KutaMarkerControl::variantPen(Qt::gray);
        QCOMPARE(pen.widthF(), 2.0);
        QCOMPARE(pen.dashPattern(), (QList<qreal>{1.6, 1.2}));
    }

    void foldingChangesTheRowsOfTheSameCard() {
        KutaFamilyDto family{QStringLiteral("Nakshatra"),
                             {variantRow("a", true), variantRow("b", false), variantRow("c", false)}};
        KutaFamilyViewModel vm(family, false);
        vm.refresh();
        KutaFamilyCard card(&vm);
        card.show();
        QCOMPARE(card.rows().size(), 1);
        QVERIFY(!card.foldButton()->isHidden());
        QCOMPARE(card.foldButton()->text(), QStringLiteral("Show 2 more variants"));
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
        QVERIFY(unfolded.at(1)->isHidden() && unfolded.at(2)->isHidden());
        QTest::mouseClick(card.foldButton(), Qt::LeftButton);
        QCOMPARE(card.rows(), unfolded);
        card.layout()->activate();
        QVERIFY(unfolded.at(0)->y() < unfolded.at(1)->y() && unfolded.at(1)->y() < unfolded.at(2)->y());
        QVERIFY(unfolded.at(2)->isVisible());

        // With every variant shown there is nothing to fold.
        vm.setShowAllVariants(true);
        vm.refresh();
        QVERIFY(card.foldButton()->isHidden());
    }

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
        LocalizationService::apply(QStringLiteral("en"));
    }
};

NV_TEST_CLASS(MarriageTemplatesTest)
#include "MarriageTemplatesTest.moc"
