#include "NvTest.h"

#include "Models/Messages/AppTab.h"

#include "Services/Fonts/AppFonts.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Localization/Ui/LocalizationUi.h"
#include "Services/Status/StatusBarSummaryBuilder.h"
#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/Horoscope/MainHoroscopeViewModel.h"
#include "ViewModels/MainWindowViewModel.h"
#include "Views/Controls/ElidedLabel.h"
#include "Views/MainWindow.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QTabBar>
#include <QTabWidget>

using nv::ui::ElidedLabel;

namespace {

// What the shell shows for a chart cast now-ish with a real name, in the current language.
struct ShellTexts {
    QString name;
    QString moment; // date and time: must be read whole
    QString birthLine;
    QString tabLine;
};

ShellTexts textsFor(const QString& name) {
    const nv::DateTime when = *nv::DateTime::fromParts(2026, 12, 17, 23, 58, 59);
    ShellTexts t;
    t.name = name;
    t.moment = nv::ui::MainHoroscopeViewModel::formatBirthDate(when) + QStringLiteral("   23:58:59");
    t.birthLine = t.moment + QStringLiteral("  ·  ") +
                  nv::ui::MainHoroscopeViewModel::formatCoordinatePair(6.927, 79.861);
    nv::StatusBarContext context;
    context.chartName = name;
    context.chartTime = when;
    t.tabLine = nv::StatusBarSummaryBuilder::buildTabLine(context);
    return t;
}

// The main window at its first-run size, in the language and text size applied before, showing a chart's
// texts: the name and the birth line as the window sets them, the tab line as its view model does.
struct Shell {
    nv::ui::MainWindowViewModel vm;
    nv::ui::MainWindow window{nv::test::scratchFolder() + QStringLiteral("/window-state.json")};
    ElidedLabel* name = window.findChild<ElidedLabel*>(QStringLiteral("BirthName"));
    ElidedLabel* birthLine = window.findChild<ElidedLabel*>(QStringLiteral("BirthLine"));
    ElidedLabel* tabLine = window.findChild<ElidedLabel*>(QStringLiteral("StatusBarMessage"));

    // False when the window did not come up whole at 1180 by 760.
    bool open(const ShellTexts& texts) {
        window.setViewModel(&vm);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window) || window.size() != QSize(1180, 760) || !name ||
            !birthLine || !tabLine)
            return false;
        name->setText(texts.name);
        birthLine->setText(texts.birthLine);
        birthLine->setMinimumText(texts.moment);
        vm.setStatusBarMessage(texts.tabLine);
        return tabLine->text() == texts.tabLine;
    }
};

} // namespace

class ShellTextTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        nv::AppFonts::registerBundled();
        QApplication::setFont(QFont(nv::AppFonts::uiFamily));
    }
    void cleanupTestCase() {
        nv::LocalizationUi::apply(QStringLiteral("en"));
        nv::ui::UiThemeManager::apply(qApp, QStringLiteral("nv-dark"), 1.0);
    }

    // At the first-run size the name, the birth date and time and the tab line stand whole; only the
    // place and the settings line may end in an ellipsis. Sinhala is also tried a third larger, as its
    // script needs a larger size than the Latin one to be read.
    void nameDateAndTabLineAreWholeAtTheDefaultSize_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<double>("scale");
        QTest::addColumn<QString>("name");
        QTest::newRow("English") << QStringLiteral("en") << 1.0 << QStringLiteral("Anuradha Wickramasinghe");
        QTest::newRow("Sinhala") << QStringLiteral("si-LK") << 1.0
                                 << QStringLiteral("අනුරාධා වික්‍රමසිංහ");
        QTest::newRow("Sinhala, a third larger")
            << QStringLiteral("si-LK") << 1.3
            << QStringLiteral("අනුරාධා වික්‍රමසිංහ");
    }
    void nameDateAndTabLineAreWholeAtTheDefaultSize() {
        QFETCH(QString, language);
        QFETCH(double, scale);
        QFETCH(QString, name);
        nv::LocalizationUi::apply(language);
        nv::ui::UiThemeManager::apply(qApp, QStringLiteral("nv-dark"), scale);
        Shell shell;
        const ShellTexts texts = textsFor(name);
        QVERIFY(shell.open(texts));
        // The window keeps room for a name's first twenty characters; here the whole name is kept, to
        // try the widest summary.
        shell.name->setMinimumText(texts.name);
        auto* nameLabel = shell.name;
        auto* birthLine = shell.birthLine;
        auto* tabLine = shell.tabLine;
        const nv::ui::MainWindow& window = shell.window;
        QTRY_VERIFY(!nameLabel->isElided());
        QTRY_VERIFY(!tabLine->isElided());
        QTRY_VERIFY(birthLine->fontMetrics().horizontalAdvance(texts.moment) <=
                    birthLine->contentsRect().width());

        // Nothing of the window is pushed out of it.
        for (const char* part : {"MoreButton", "BirthSummary", "StatusControls", "HoroscopeTabs"}) {
            auto* widget = window.findChild<QWidget*>(QString::fromLatin1(part));
            QVERIFY2(widget, part);
            const QRect inWindow(widget->mapTo(&window, QPoint(0, 0)), widget->size());
            QVERIFY2(window.rect().contains(inWindow), part);
        }
    }

    // At the first-run size the module buttons, the birth summary and More share one row and the tab
    // line stays whole, in both languages and every theme. The texts are those of a chart just cast for
    // a new user.
    void moduleRowFitsAndEveryTabIsReachableAtTheDefaultSize_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << QStringLiteral("en");
        QTest::newRow("Sinhala") << QStringLiteral("si-LK");
    }
    void moduleRowFitsAndEveryTabIsReachableAtTheDefaultSize() {
        QFETCH(QString, language);
        nv::LocalizationUi::apply(language);
        nv::ui::UiThemeManager::apply(qApp, QStringLiteral("nv-dark"), 1.0);
        Shell shell;
        const ShellTexts texts = textsFor(QStringLiteral("New User"));
        QVERIFY(shell.open(texts));
        auto* tabs = shell.window.findChild<QTabWidget*>(QStringLiteral("HoroscopeTabs"));
        QVERIFY(tabs);

        for (const auto& theme : nv::ui::UiThemeManager::themes()) {
            shell.vm.selectTheme(theme.id);
            QApplication::processEvents();
            const QByteArray where = language.toLatin1() + ' ' + theme.id.toLatin1();
            QWidget* first = shell.window.findChild<QWidget*>(QStringLiteral("ModuleButton0"));
            for (int i = 1; i < 5; ++i) {
                auto* button = shell.window.findChild<QWidget*>(QStringLiteral("ModuleButton%1").arg(i));
                QVERIFY2(button && button->y() == first->y(), where.constData());
            }
            QVERIFY2(!shell.name->isElided() && !shell.tabLine->isElided(), where.constData());
            QVERIFY2(shell.birthLine->fontMetrics().horizontalAdvance(texts.moment) <=
                         shell.birthLine->contentsRect().width(),
                     where.constData());
        }
    }

    // All eleven horoscope tabs stand in sight without scrolling, each as high as its label, at the
    // first-run size and at the smallest screen the window is made for, in both languages, with a name
    // long enough to send the birth summary's button below it and so make the top bar taller; with larger
    // text too, the tabs then set closer; and on the KP tab, whose toolbar takes more than one line.
    void everyTabIsInSightWhateverTheName_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<double>("textSize");
        QTest::addColumn<int>("padding");
        QTest::addColumn<int>("tab");
        const struct {
            QByteArray name;
            QString id;
        } languages[] = {{"English", QStringLiteral("en")}, {"Sinhala", QStringLiteral("si-LK")}};
        for (const auto& language : languages)
            for (const QSize& size : {QSize(1180, 760), QSize(1024, 700)}) {
                const QByteArray at =
                    language.name + ", " + QByteArray::number(size.width()) + "x" + QByteArray::number(size.height());
                QTest::newRow(at) << language.id << size << 1.0 << 8 << int(nv::AppTab::Main);
                QTest::newRow(at + ", 130 %") << language.id << size << 1.3 << 4 << int(nv::AppTab::Main);
                QTest::newRow(at + ", 130 %, KP") << language.id << size << 1.3 << 4 << int(nv::AppTab::Kp);
            }
    }
    void everyTabIsInSightWhateverTheName() {
        QFETCH(QString, language);
        QFETCH(QSize, size);
        QFETCH(double, textSize);
        QFETCH(int, padding);
        QFETCH(int, tab);
        nv::LocalizationUi::apply(language);
        nv::ui::UiThemeManager::apply(qApp, QStringLiteral("nv-dark"), textSize);
        Shell shell;
        const ShellTexts texts = textsFor(QStringLiteral("Wickramasinghe Arachchige Don Anuradha Kumari"));
        QVERIFY(shell.open(texts));
        shell.name->setMinimumText(texts.name);
        shell.window.resize(size);
        QTRY_COMPARE(shell.window.size(), size);
        auto* tabs = shell.window.findChild<QTabWidget*>(QStringLiteral("HoroscopeTabs"));
        QVERIFY(tabs);
        tabs->setCurrentIndex(tab);
        QTabBar* bar = tabs->tabBar();
        QCOMPARE(bar->count(), 11);
        QApplication::processEvents();

        QTRY_VERIFY(bar->rect().contains(bar->tabRect(bar->count() - 1)));
        for (const QWidget* arrow : bar->findChildren<QWidget*>())
            QVERIFY2(!arrow->isVisible(), "the tab strip scrolls");
        QFont label = bar->font();
        label.setPixelSize(qRound(nv::ui::UiThemeManager::fontSize(QStringLiteral("NvFontSizeControl"))));
        label.setBold(true);
        const int labelHeight = QFontMetrics(label).height();
        for (int i = 0; i < bar->count(); ++i) {
            const QRect place = bar->tabRect(i);
            QVERIFY2(bar->rect().contains(place), qPrintable(bar->tabText(i)));
            QVERIFY2(place.height() >= labelHeight + padding, qPrintable(bar->tabText(i)));
            QVERIFY2(place.width() >= QFontMetrics(label).horizontalAdvance(bar->tabText(i)),
                     qPrintable(bar->tabText(i)));
        }

        // The tab's toolbar stands whole beside the strip, above the page, over neither.
        const auto inWindow = [&shell](const QWidget* w) {
            return QRect(w->mapTo(&shell.window, QPoint(0, 0)), w->size());
        };
        QWidget* toolbar = nullptr;
        for (QWidget* w : shell.window.findChildren<QWidget*>())
            if (w->isVisible() && QByteArray(w->metaObject()->className()).endsWith("Toolbar")) {
                toolbar = w;
                break;
            }
        QVERIFY(toolbar);
        const QRect tools = inWindow(toolbar);
        QVERIFY(shell.window.rect().contains(tools));
        QVERIFY(tools.height() >= (toolbar->hasHeightForWidth() ? toolbar->heightForWidth(tools.width())
                                                                 : toolbar->minimumSizeHint().height()));
        QVERIFY(!tools.intersects(inWindow(bar)));
        QVERIFY(tools.bottom() < inWindow(tabs->currentWidget()).top());
    }
};

NV_TEST_CLASS(ShellTextTest)
#include "ShellTextTest.moc"
