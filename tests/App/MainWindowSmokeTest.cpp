/*
 * Checks the main window in two ways. The first case builds it inside the test process and expects
 * it to be exposed, titled and willing to close. The second starts the built program as a child
 * process on Qt's offscreen platform, expects it to keep running for a second, then asks it to
 * end.
 */
#include "NvTest.h"

#include "Views/MainWindow.h"

#include <QProcess>

class MainWindowSmokeTest : public QObject {
    Q_OBJECT
private slots:
    void windowOpensAndCloses() {
        nv::ui::MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.windowTitle(), QString("Nerivale Cloud"));
        QVERIFY(window.close());
    }

    void programStartsOffscreen() {
        const QString program = qEnvironmentVariable("NV_BINARY_DIR") + "/bin/nerivale";
        // The path above is only used past this check, so an unset variable skips the case instead
        // of starting a program from the root folder.
        if (qEnvironmentVariableIsEmpty("NV_BINARY_DIR"))
            QSKIP("run through ctest, which says where the program is");
        QProcess process;
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        process.setProcessEnvironment(env);
        process.start(program, {});
        QVERIFY2(process.waitForStarted(5000), qPrintable(process.errorString()));
        // Still running after a second: it started and is waiting in its event loop.
        QVERIFY(!process.waitForFinished(1000));
        process.terminate();
        QVERIFY(process.waitForFinished(5000));
    }
};

NV_TEST_CLASS(MainWindowSmokeTest)
#include "MainWindowSmokeTest.moc"
