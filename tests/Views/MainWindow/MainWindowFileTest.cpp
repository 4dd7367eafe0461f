#include "NvTest.h"

#include "Services/Calculation/Boundary/CalculationBoundary.h"
#include "Models/Messages/CalculateHoroscopeMessage.h"
#include "Models/Messages/RequestSaveFileMessage.h"
#include "Models/Messages/UpdateStatusBarMessage.h"
#include "Services/Horoscope/HoroscopeFileManager.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Messaging/Messenger.h"
#include "Services/Ui/FileDialogs.h"
#include "Views/MainWindow.h"

#include <QFile>
#include <QMenu>

using nv::CalculationBoundary;
using nv::Messenger;
using nv::ui::MainWindow;

namespace {

struct PickerCall {
    QString kind;
    QString title;
    QString suggested;
    QStringList filters;
    QString extension;
};

// Answers every picker with one fixed path (none: the user cancelled) and records what was asked.
class AnsweringFileDialogs : public nv::ui::FileDialogs {
public:
    AnsweringFileDialogs(QList<PickerCall>* calls, std::optional<QString> answer)
        : m_calls(calls)
        , m_answer(std::move(answer)) {}
    std::optional<QString> saveFile(QWidget*, const QString& title, const QString& suggested,
                                    const QStringList& filters, const QString& extension) override {
        m_calls->append({QStringLiteral("save"), title, suggested, filters, extension});
        return m_answer;
    }
    std::optional<QString> openFile(QWidget*, const QString& title, const QStringList& filters) override {
        m_calls->append({QStringLiteral("open"), title, {}, filters, {}});
        return m_answer;
    }

private:
    QList<PickerCall>* m_calls;
    std::optional<QString> m_answer;
};

// A window with the pickers answered, and what it said and sent.
struct Harness {
    explicit Harness(std::optional<QString> answer)
        : window(nv::test::scratchFolder() + QStringLiteral("/window-state.json")) {
        nv::ui::FileDialogs::setInstance(std::make_unique<AnsweringFileDialogs>(&calls, std::move(answer)));
        Messenger::instance().subscribe<nv::UpdateStatusBarMessage>(
            &listener, [this](const nv::UpdateStatusBarMessage& m) { statuses << m.value; });
        Messenger::instance().subscribe<nv::CalculateHoroscopeMessage>(
            &listener, [this](const nv::CalculateHoroscopeMessage& m) { requests << m; });
    }
    ~Harness() { nv::ui::FileDialogs::setInstance(nullptr); }

    void trigger(const char* key) {
        QMenu* file = nullptr;
        for (QAction* a : window.moreMenu()->actions())
            if (a->property("nvKey").toString() == QLatin1String("NvString.Menu.File"))
                file = a->menu();
        QVERIFY(file);
        for (QAction* a : file->actions())
            if (a->property("nvKey").toString() == QLatin1String(key)) {
                QVERIFY(a->isEnabled());
                a->trigger();
                return;
            }
        QFAIL("no such menu item");
    }

    QObject listener;
    MainWindow window;
    QList<PickerCall> calls;
    QStringList statuses;
    QList<nv::CalculateHoroscopeMessage> requests;
};

QString fixture() {
    return nv::test::dataPath(QStringLiteral("horoscope/colombo.vrhf"));
}

QByteArray readBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString scratchFile(const QByteArray& bytes) {
    const QString path = nv::test::scratchFolder() + QStringLiteral("/chart.vrhf");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write the scratch file");
    return path;
}

// What the chart session does with a request: it becomes the current natal chart.
void becomeCurrent(const nv::CalculateHoroscopeMessage& message) {
    auto natal = std::make_shared<nv::TathKalaCalculationRequest>(*message.request);
    natal->isNatal = true;
    CalculationBoundary::setCurrentChart(natal, message.metadata,
                                         std::make_shared<const nv::TathKalaCalculationResult>());
}

} // namespace

class MainWindowFileTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        nv::LocalizationService::apply(QStringLiteral("en"));
        CalculationBoundary::reset();
    }
    void cleanupTestCase() { CalculationBoundary::reset(); }

    void openAsksForTheFilesChart() {
        Harness h(fixture());
        h.trigger("NvString.Menu.Open");

        QCOMPARE(h.calls.size(), 1);
        QCOMPARE(h.calls[0].kind, QStringLiteral("open"));
        QCOMPARE(h.calls[0].title, QStringLiteral("Open"));
        QCOMPARE(h.calls[0].filters, (QStringList{QStringLiteral("Nerivale Horoscope (*.vrhf)"),
                                                  QStringLiteral("All Files (*)")}));
        QCOMPARE(h.requests.size(), 1);
        const auto expected = nv::HoroscopeFileManager::load(fixture());
        QCOMPARE(*h.requests[0].request, expected->request);
        QVERIFY(h.requests[0].metadata);
        QCOMPARE(*h.requests[0].metadata, expected->metadata);
        // Without a calculation service the chart session reports its failure first.
        QCOMPARE(h.statuses.last(), QStringLiteral("Opened: colombo.vrhf"));
    }

    void openFailures_data() {
        QTest::addColumn<QByteArray>("content"); // null: the picker is cancelled
        QTest::addColumn<QStringList>("statuses");
        QTest::newRow("cancelled picker does nothing") << QByteArray() << QStringList();
        QTest::newRow("a file the reader cannot interpret")
            << QByteArray("just\nfour\nlines\nhere\n") << QStringList{"Failed to load file."};
        QTest::newRow("a bad number in the INI form")
            << QByteArray("[Default]\nDate=abc\n")
            << QStringList{"Error: The value \"abc\" of \"Date\" is not a number."};
    }
    void openFailures() {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, statuses);
        Harness h(content.isNull() ? std::nullopt : std::optional<QString>(scratchFile(content)));
        h.trigger("NvString.Menu.Open");
        QCOMPARE(h.statuses, statuses);
        QVERIFY(h.requests.isEmpty());
    }

    void saveWithoutChartShowsNoPicker() {
        Harness h(nv::test::scratchFolder() + QStringLiteral("/never.vrhf"));
        h.trigger("NvString.Menu.Save");
        QVERIFY(h.calls.isEmpty());
        QCOMPARE(h.statuses, QStringList{QStringLiteral("No active horoscope to save.")});
    }

    void openedChartSavesBackIdentically() {
        const QString out = nv::test::scratchFolder() + QStringLiteral("/out.vrhf");
        {
            Harness open(fixture());
            open.trigger("NvString.Menu.Open");
            QCOMPARE(open.requests.size(), 1);
            becomeCurrent(open.requests[0]);
        }
        Harness save(out);
        save.trigger("NvString.Menu.Save");

        QCOMPARE(save.calls.size(), 1);
        QCOMPARE(save.calls[0].kind, QStringLiteral("save"));
        QCOMPARE(save.calls[0].title, QStringLiteral("Save As..."));
        QCOMPARE(save.calls[0].suggested, QStringLiteral("NewHoroscope.vrhf"));
        QCOMPARE(save.calls[0].filters, QStringList{QStringLiteral("Nerivale Horoscope (*.vrhf)")});
        QCOMPARE(save.calls[0].extension, QStringLiteral("vrhf"));
        QCOMPARE(readBytes(out), readBytes(fixture()));
        QCOMPARE(save.statuses, QStringList{QStringLiteral("Saved: out.vrhf")});
    }

    void saveRequestMessageSavesAChartWithoutMetadataAsNewUser() {
        auto request = std::make_shared<nv::TathKalaCalculationRequest>(
            nv::HoroscopeFileManager::load(fixture())->request);
        CalculationBoundary::setCurrentChart(request, nullptr,
                                             std::make_shared<const nv::TathKalaCalculationResult>());
        const QString out = nv::test::scratchFolder() + QStringLiteral("/new.vrhf");
        Harness h(out);
        Messenger::instance().send(nv::RequestSaveFileMessage{});

        const auto saved = nv::HoroscopeFileManager::load(out);
        QVERIFY(saved);
        QCOMPARE(*saved->metadata.userName, QStringLiteral("New User"));
        QVERIFY(saved->metadata.isMale);
        QCOMPARE(saved->request.targetDateTime, request->targetDateTime);
    }

    void saveFailureIsShown() {
        const auto loaded = nv::HoroscopeFileManager::load(fixture());
        CalculationBoundary::setCurrentChart(
            std::make_shared<const nv::TathKalaCalculationRequest>(loaded->request),
            std::make_shared<const nv::HoroscopeFileMetadata>(loaded->metadata),
            std::make_shared<const nv::TathKalaCalculationResult>());
        Harness h(nv::test::scratchFolder() + QStringLiteral("/missing/folder/x.vrhf"));
        h.trigger("NvString.Menu.Save");
        QCOMPARE(h.statuses.size(), 1);
        QVERIFY2(h.statuses[0].startsWith(QLatin1String("Error: Cannot write ")), qPrintable(h.statuses[0]));
    }
};

NV_TEST_CLASS(MainWindowFileTest)
#include "MainWindowFileTest.moc"
