/*
 * Opens the print selection dialog and checks it from the outside: card sizes and pictures,
 * clicks, filtering, the blank paper and relabelling. Nearly all tests build a local Shown, which
 * displays the window and finds cards by object name, so those names tie the tests to the window.
 * Theme, language and thumbnail source are set through static calls and outlive a single test. The
 * theme is therefore applied once, English again before each test, and the thumbnail source is
 * reset after each.
 */
#include "NvTest.h"

#include "Services/Localization/LocalizationService.h"
#include "Services/Printing/PrintSelectionOption.h"
#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/Printing/PrintSelectionViewModel.h"
#include "Views/Printing/PrintSelectionWindow.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

using namespace nv;
using namespace nv::ui;

namespace {

QLabel* paperOf(QPushButton* card) {
    return card->findChild<QLabel*>(QStringLiteral("ThumbPaper"));
}

// Cuts the fixed prefix by length, so "PrintCard_Varga" gives "Varga". The result also names the
// card's picture in the resources.
QString layoutKindOf(QPushButton* card) {
    return card->objectName().mid(QStringLiteral("PrintCard_").size());
}

struct Shown {
    // With no tab given the window opens on the "All" category. Passing AppTab::Kp, as the blank
    // paper test does, opens it already narrowed to two cards.
    PrintSelectionWindow window{AppModule::Horoscope, std::nullopt, std::nullopt};
    Shown() {
        window.show();
        // Sizes are read and clicks are sent at fixed positions, so the window has to be exposed
        // first.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    QPushButton* card(const char* kind) const {
        return window.findChild<QPushButton*>(QStringLiteral("PrintCard_") + QString::fromLatin1(kind));
    }
};

} // namespace

class PrintSelectionWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { UiThemeManager::apply(qApp, QStringLiteral("nv-dark"), 1.0); }
    // Runs before each test and so undoes the Sinhala that aLanguageSwitchRelabelsInPlace leaves
    // switched on.
    void init() { LocalizationService::apply(QStringLiteral("en")); }
    // Qt Test calls this after a failed test as well, so a replaced thumbnail source does not
    // reach the next one.
    void cleanup() { PrintSelectionWindow::setThumbnailSource({}); }

    void thirteenCardsEachWithItsCommittedPicture() {
        Shown s;
        QCOMPARE(s.window.size(), QSize(960, 700));
        QCOMPARE(s.window.minimumSize(), QSize(840, 580));
        const QList<QPushButton*> cards = s.window.cards();
        QCOMPARE(cards.size(), 13);
        for (QPushButton* card : cards) {
            const QString kind = layoutKindOf(card);
            // 260 wide and 336 high unless the texts need more: every card then takes the tallest need.
            QCOMPARE(card->width(), 260);
            QVERIFY(card->height() >= 336);
            QCOMPARE(card->height(), cards.first()->height());
            QLabel* paper = paperOf(card);
            QVERIFY(paper);
            const QImage committed(QStringLiteral(":/Assets/PrintThumbs/%1.png").arg(kind));
            QVERIFY2(!committed.isNull(), qPrintable(kind));
            // QImage equality compares the pixel format too, and the trip through a pixmap can
            // change it, hence the conversion.
            QCOMPARE(paper->pixmap().toImage().convertToFormat(committed.format()), committed);
            // Only the booklet is printed on landscape sheets.
            QCOMPARE(paper->size(), kind == QLatin1String("Booklet") ? QSize(228, 162) : QSize(134, 190));
            QVERIFY(card->findChild<QToolButton*>(QStringLiteral("PdfChip")));
        }
    }

    void aCardClickPreviewsAndItsChipExports() {
        {
            Shown s;
            // The point lies at the lower left, away from the chip in the top right corner, and
            // inside the card because cards are at least 336 high.
            QTest::mouseClick(s.card("Varga"), Qt::LeftButton, {}, QPoint(40, 300));
            QCOMPARE(s.window.result(), int(QDialog::Accepted));
            QCOMPARE(*s.window.selection(),
                     (PrintSelectionResult{PrintDocumentType::Varga, PrintSelectionAction::Preview}));
        }
        {
            Shown s;
            auto* chip = s.card("Marriage")->findChild<QToolButton*>(QStringLiteral("PdfChip"));
            // The chip sits over the card's top right corner.
            QCOMPARE(chip->geometry().right(), 260 - 10 - 1);
            QCOMPARE(chip->geometry().top(), 10);
            QTest::mouseClick(chip, Qt::LeftButton);
            QCOMPARE(*s.window.selection(),
                     (PrintSelectionResult{PrintDocumentType::Marriage, PrintSelectionAction::ExportPdf}));
        }
    }

    void cancelAndTheFramesCloseChooseNothing() {
        {
            Shown s;
            QTest::mouseClick(s.window.findChild<QPushButton*>(QStringLiteral("CancelButton")),
                              Qt::LeftButton);
            QVERIFY(!s.window.isVisible());
            QVERIFY(!s.window.selection());
            QCOMPARE(s.window.result(), int(QDialog::Rejected));
        }
        {
            Shown s;
            s.window.close();
            QVERIFY(!s.window.selection());
        }
    }

    void togglesFilterTheCards() {
        Shown s;
        QVERIFY(s.window.findChild<QRadioButton*>(QStringLiteral("Category_All"))->isChecked());
        // Narrows the window from 13 cards to 2; cards() reports only those left by the filter.
        s.window.findChild<QRadioButton*>(QStringLiteral("Category_KP"))->click();
        QCOMPARE(s.window.viewModel()->selectedCategory(), QStringLiteral("KP"));
        QCOMPARE(s.window.cards().size(), 2);
        QVERIFY(s.window.findChild<QRadioButton*>(QStringLiteral("Category_KP"))->isChecked());
    }

    void aMissingThumbnailShowsTheEmptyPaper() {
        // Set before the window is constructed, so that its cards are built with a source that
        // finds no picture.
        PrintSelectionWindow::setThumbnailSource([](const QString&) { return std::optional<QImage>(); });
        PrintSelectionWindow window(AppModule::Horoscope, AppTab::Kp, std::nullopt);
        const QList<QPushButton*> cards = window.cards();
        QCOMPARE(cards.size(), 2);
        QLabel* paper = paperOf(cards.at(0));
        QVERIFY(paper->pixmap().isNull());
        QCOMPARE(paper->size(), QSize(134, 190));
    }

    void aLanguageSwitchRelabelsInPlace() {
        Shown s;
        // The pointers are taken before the switch and compared or read after it, which shows that
        // the widgets are kept and not rebuilt.
        QPushButton* varga = s.card("Varga");
        auto* title = varga->findChild<QLabel*>(QStringLiteral("CardTitle"));
        auto* kp = s.window.findChild<QRadioButton*>(QStringLiteral("Category_KP"));
        QCOMPARE(title->text(), QStringLiteral("Varga Kendra (D-charts)"));
        LocalizationService::apply(QStringLiteral("si-LK"));
        QCOMPARE(s.card("Varga"), varga);
        QCOMPARE(title->text(), LocalizationService::getString(QStringLiteral("NvString.Print.Page.Varga")));
        // Without this, a lookup that fell back to English would still satisfy the comparison
        // above.
        QVERIFY(title->text() != QStringLiteral("Varga Kendra (D-charts)"));
        QCOMPARE(kp->text(), LocalizationService::getString(QStringLiteral("NvString.Print.Category.Kp")));
        QCOMPARE(s.window.windowTitle(),
                 LocalizationService::getString(QStringLiteral("NvString.Print.SelectionTitle")));
    }
};

NV_TEST_CLASS(PrintSelectionWindowTest)
#include "PrintSelectionWindowTest.moc"
