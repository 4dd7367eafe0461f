/*
 * Opens the modal file dialog with the interface in Sinhala and measures whether its visible
 * columns have room for their heads and entries. The open call blocks the test, so a timer firing
 * inside the dialog's own event loop does the measuring, writes into local variables captured by
 * reference and then rejects the dialog. The checks run only after the call has returned and the
 * current folder is restored.
 */
#include "NvTest.h"

#include "Services/Localization/Ui/LocalizationUi.h"
#include "Services/Localization/Ui/QtOwnTexts.h"
#include "Services/Ui/FileDialogs.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QScreen>
#include <QTimer>
#include <QTreeView>

using namespace nv;
using namespace nv::ui;

class FileDialogsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QtOwnTexts::install(QCoreApplication::instance()); }
    // Runs after a failed test too, so Sinhala does not stay applied for whatever follows.
    void cleanup() { LocalizationUi::apply(QStringLiteral("en")); }

    // Qt's own dialog opened at a size that cut its Sinhala column heads and the entries' sizes and dates.
    void qtDialogShowsItsColumnsWhole() {
        LocalizationUi::apply(QStringLiteral("si-LK"));
        const QString folder = QDir(nv::test::scratchFolder()).filePath(QStringLiteral("dialog"));
        QVERIFY(QDir().mkpath(folder));
        QFile chart(QDir(folder).filePath(QStringLiteral("Wickramasinghe Arachchige Don 1985-03-14.vrhf")));
        QVERIFY(chart.open(QIODevice::WriteOnly));
        // Gives the entry a real size to show, so the size column is measured with text in it.
        chart.write(QByteArray(40000, 'x'));
        chart.close();
        // The open call is given no folder, so the process moves to the one holding the chart, and
        // the old path is kept to go back to.
        const QString previous = QDir::currentPath();
        QDir::setCurrent(folder);

        QStringList cut;
        bool seen = false;
        QRect dialogFrame;
        QElapsedTimer waited;
        waited.start();
        QTimer poll;
        // Ticks that find no file dialog as the active modal widget do nothing; the next tick
        // looks again.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            const auto* files = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
            // The file model fills in the background, so an empty list means "not yet". After five
            // seconds the dialog is rejected with `seen` still false, which fails the test instead
            // of leaving it blocked.
            if (!files || files->model()->rowCount(files->rootIndex()) == 0) {
                if (waited.elapsed() > 5000)
                    dialog->reject();
                return;
            }
            QStringList narrow;
            const QHeaderView* header = files->header();
            for (int column = 0; column < header->count(); ++column) {
                if (header->isSectionHidden(column))
                    continue;
                int needed = header->sectionSizeHint(column);
                // The name column is judged by its head alone; the others must also fit their
                // widest entry. A head needing 60 px over an entry needing 85 makes 85 the need,
                // and a section of 80 is then noted as "80 < 85".
                for (int row = 0; column > 0 && row < files->model()->rowCount(files->rootIndex()); ++row)
                    needed = std::max(needed, files->sizeHintForIndex(files->model()->index(
                                                  row, column, files->rootIndex()))
                                                  .width());
                if (header->sectionSize(column) < needed)
                    narrow << QStringLiteral("%1: %2 < %3")
                                  .arg(files->model()->headerData(column, Qt::Horizontal).toString())
                                  .arg(header->sectionSize(column))
                                  .arg(needed);
            }
            // Widths may still settle after the first rows arrive, so a narrow column is only held
            // against the dialog once five seconds have passed.
            if (!narrow.isEmpty() && waited.elapsed() < 5000)
                return;
            cut = narrow;
            seen = true;
            // Read while the dialog is still open; rejecting it ends the blocking call.
            dialogFrame = dialog->frameGeometry();
            dialog->reject();
        });
        poll.start(20);
        const auto chosen = FileDialogs::instance().openFile(nullptr, QStringLiteral("-"),
                                                             {QStringLiteral("Nerivale (*.vrhf)")});
        poll.stop();
        // Restored before the first check, because a failing QVERIFY leaves the function at once.
        QDir::setCurrent(previous);

        QVERIFY(!chosen);
        // Without this an unmeasured dialog would pass, since `cut` starts out empty.
        QVERIFY(seen);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
        QVERIFY(QGuiApplication::primaryScreen()->availableGeometry().contains(dialogFrame.topLeft()));
        QVERIFY(dialogFrame.width() <= QGuiApplication::primaryScreen()->availableGeometry().width());
    }
};

NV_TEST_CLASS(FileDialogsTest)
#include "FileDialogsTest.moc"
