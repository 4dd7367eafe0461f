#include "DevServerFixture.h"
#include "NvTest.h"
#include "OpeningFileDialogs.h"
#include "SettingsFolder.h"

#include "Services/Calculation/Boundary/CalculationBoundary.h"
#include "Services/Localization/Ui/LocalizationUi.h"
#include "Services/Shell/CalcEdition.h"
#include "Services/Ui/FileDialogs.h"
#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/MainWindowViewModel.h"
#include "Views/MainWindow.h"
#include "Views/MainWindowPrinting.h"
#include "Views/Printing/PrintPreviewWindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QProcess>
#include <QTabWidget>

using namespace nv;

namespace {

constexpr int serverWaitMs = 20000;

QString pdfInfo(const QString& path) {
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {path});
    info.waitForFinished(30000);
    return QString::fromUtf8(info.readAllStandardOutput());
}

} // namespace

/// Printing a file's chart through the program's gateway to the stand-in server.
class PrintEndToEndTest : public QObject {
    Q_OBJECT

    test::SettingsFolder m_settings;

private slots:
    void initTestCase() {
        QVERIFY2(test::pointAtDevServer(), "the devserver fixture is not running");
        CalcEdition::configure();
        ui::UiThemeManager::apply(qApp, QStringLiteral("nv-light"), 1.0);
        LocalizationUi::apply(QStringLiteral("en"));
    }
    void cleanup() {
        ui::FileDialogs::setInstance(nullptr);
        CalculationBoundary::reset();
    }

    void theBookletAndTheReportOfAFile() {
        m_settings.renew();
        const QString book = QDir(test::scratchFolder()).filePath(QStringLiteral("book.pdf"));
        const QString report = QDir(test::scratchFolder()).filePath(QStringLiteral("report.pdf"));
        ui::FileDialogs::setInstance(std::make_unique<test::OpeningFileDialogs>(
            test::dataPath(QStringLiteral("horoscope/colombo.vrhf")), book));
        CalculationBoundary::reset();
        ui::MainWindowViewModel vm;
        ui::MainWindow window(QDir(test::scratchFolder()).filePath(QStringLiteral("window-state.json")));
        window.setViewModel(&vm);
        window.show();
        QTRY_VERIFY_WITH_TIMEOUT(CalculationBoundary::natalResult() != nullptr, serverWaitMs);
        const auto before = CalculationBoundary::currentResult();
        test::openFileFromMenu(window);
        QTRY_VERIFY_WITH_TIMEOUT(CalculationBoundary::currentResult() != before, serverWaitMs);

        int pages = 0;
        bool landscape = false;
        QString exported;
        window.setDialogRunner([&](QDialog& dialog) {
            auto* preview = qobject_cast<ui::PrintPreviewWindow*>(&dialog);
            QVERIFY(preview);
            preview->show();
            QTRY_VERIFY_WITH_TIMEOUT(preview->pageCount() > 0 && !preview->isRendering(), serverWaitMs);
            pages = preview->pageCount();
            landscape = preview->pageSizes().at(0).width() > preview->pageSizes().at(0).height();
            // A zoom draws the sheets again from the input it has: the same page views, no server call.
            QNetworkAccessManager network;
            const QByteArray hits = test::devServerControl(network, "GET", QStringLiteral("hits"));
            const QList<QWidget*> views = preview->pageViews();
            const double scale = preview->renderScale();
            preview->setZoom(3.0);
            QTRY_VERIFY_WITH_TIMEOUT(preview->renderScale() != scale && !preview->isRendering(),
                                     serverWaitMs);
            QCOMPARE(preview->pageViews(), views);
            QCOMPARE(test::devServerControl(network, "GET", QStringLiteral("hits")), hits);
            preview->exportPdfClick();
            QTRY_VERIFY_WITH_TIMEOUT(preview->statusText().startsWith(QStringLiteral("Exported: ")),
                                     serverWaitMs);
            exported = preview->statusText();
            preview->close();
        });
        window.printing()->printBookClick();
        QTRY_COMPARE_WITH_TIMEOUT(pages, 4, serverWaitMs);
        QVERIFY(landscape);
        QCOMPARE(exported, QStringLiteral("Exported: book.pdf"));
        const QString bookInfo = pdfInfo(book);
        QVERIFY2(bookInfo.contains(QRegularExpression(QStringLiteral("Pages:\\s+4\\n"))),
                 qPrintable(bookInfo));
        QVERIFY2(bookInfo.contains(QStringLiteral("842 x 595 pts")), qPrintable(bookInfo));

        // The menu's export on the main tab is the HTML report, printed to A4.
        ui::FileDialogs::setInstance(std::make_unique<test::OpeningFileDialogs>(
            test::dataPath(QStringLiteral("horoscope/colombo.vrhf")), report));
        window.findChild<QTabWidget*>(QStringLiteral("HoroscopeTabs"))->setCurrentIndex(int(AppTab::Main));
        window.printing()->exportPdfClick();
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(report), 60000);
        const QString reportInfo = pdfInfo(report);
        QVERIFY2(reportInfo.contains(QStringLiteral("(A4)")), qPrintable(reportInfo));
        window.close();
    }
};

NV_TEST_CLASS(PrintEndToEndTest)
#include "PrintEndToEndTest.moc"
