#include "NvTest.h"

#include "Services/Ui/UiThemeManager.h"
#include "Views/Binding/StyleClasses.h"
#include "Views/Binding/ThemeBind.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

using nv::UiThemeDefinition;
using namespace nv::ui;

namespace {
// `theme` applied, and the switch's restyling done.
void switchTo(const QString& theme, double scale = 1.0) {
    UiThemeManager::apply(qApp, theme, scale);
    QCoreApplication::processEvents();
}

QColor fillAtCentreOf(QWidget* widget) {
    return widget->grab().toImage().pixelColor(widget->width() / 2, widget->height() / 2);
}
} // namespace

class ThemeBindTest : public QObject {
    Q_OBJECT
private slots:
    void init() { switchTo(QStringLiteral("nv-dark")); }
    void cleanupTestCase() { switchTo(QStringLiteral("nv-dark")); }

    // The bound size, weight and colour win over the shared rules that style the widget otherwise, as a sheet
    // of its own did, in every theme and at another text size, with no sheet of its own.
    void boundTextWinsInEveryTheme_data() {
        QTest::addColumn<QString>("holderClasses");
        QTest::addColumn<QString>("classes");
        QTest::addColumn<bool>("button");
        QTest::addColumn<QString>("sizeKey");
        QTest::addColumn<QString>("inkKey");
        QTest::addColumn<int>("weight");
        QTest::newRow("plain label") << "" << "" << false << "NvFontSizeDense" << "NvTextMutedBrush" << 600;
        QTest::newRow("classed label") << "" << "kvValue" << false << "NvFontSizeControl" << "NvTextMutedBrush"
                                       << 0;
        QTest::newRow("label in a pill") << "pill rose" << "" << false << "NvFontSizeDense"
                                         << "NvTextPrimaryBrush" << 700;
        QTest::newRow("label in a very good result") << "resultPill veryGood" << "" << false << ""
                                                     << "NvTextOnAccentBrush" << 0;
        QTest::newRow("button") << "" << "" << true << "NvFontSizeDense" << "" << 600;
    }
    void boundTextWinsInEveryTheme() {
        QFETCH(QString, holderClasses);
        QFETCH(QString, classes);
        QFETCH(bool, button);
        QFETCH(QString, sizeKey);
        QFETCH(QString, inkKey);
        QFETCH(int, weight);
        QDialog window;
        auto* holder = new QFrame(&window);
        StyleClasses::set(holder, holderClasses.split(u' ', Qt::SkipEmptyParts));
        QWidget* text = button ? static_cast<QWidget*>(new QPushButton(QStringLiteral("Change"), holder))
                               : new QLabel(QStringLiteral("Text"), holder);
        StyleClasses::set(text, classes.split(u' ', Qt::SkipEmptyParts));
        (new QVBoxLayout(holder))->addWidget(text);
        (new QVBoxLayout(&window))->addWidget(holder);
        ThemeBind::text(text, sizeKey, inkKey, weight);
        window.show();

        const auto check = [&](const QString& theme, double scale) {
            switchTo(theme, scale);
            QVERIFY2(text->styleSheet().isEmpty(), qPrintable(text->styleSheet()));
            if (!sizeKey.isEmpty())
                QCOMPARE(text->font().pixelSize(), int(std::lround(UiThemeManager::fontSize(sizeKey))));
            if (weight > 0)
                QCOMPARE(text->font().weight(), QFont::Weight(weight));
            if (!inkKey.isEmpty())
                QCOMPARE(text->palette().color(text->foregroundRole()), UiThemeManager::color(inkKey));
        };
        for (const UiThemeDefinition& theme : UiThemeManager::themes())
            check(theme.id, 1.0);
        check(QStringLiteral("nv-light"), 1.3);
    }

    // A bound fill, border and corner outlast theme switches without a sheet of their own, and a widget with
    // no object name takes them too (the per-widget rule used to name the widget by it).
    void boundBackgroundFollowsEveryTheme_data() {
        QTest::addColumn<QString>("objectName");
        QTest::newRow("named") << "Summary";
        QTest::newRow("unnamed") << "";
    }
    void boundBackgroundFollowsEveryTheme() {
        QFETCH(QString, objectName);
        QDialog window;
        auto* frame = new QFrame(&window);
        frame->setObjectName(objectName);
        frame->setFixedSize(60, 30);
        (new QVBoxLayout(&window))->addWidget(frame);
        ThemeBind::background(frame, QStringLiteral("NvPanelHeaderBrush"), QStringLiteral("NvBorderBrush"), 6);
        window.show();
        for (const UiThemeDefinition& theme : UiThemeManager::themes()) {
            switchTo(theme.id);
            QVERIFY(frame->styleSheet().isEmpty());
            QCOMPARE(fillAtCentreOf(frame), UiThemeManager::color(QStringLiteral("NvPanelHeaderColor")));
            // The border along the middle of the left edge, clear of the rounded corners.
            QCOMPARE(frame->grab().toImage().pixelColor(0, 15), UiThemeManager::color(QStringLiteral("NvBorderColor")));
        }
    }

    // A key the window's sheet has no rule for keeps a sheet of its own, which follows every switch.
    void unruledKeyKeepsASheetOfItsOwn() {
        QDialog window;
        auto* gold = new QLabel(QStringLiteral("Gold"), &window);
        ThemeBind::text(gold, {}, QStringLiteral("NvGoldBrush"));
        window.show();
        for (const UiThemeDefinition& theme : UiThemeManager::themes()) {
            switchTo(theme.id);
            QVERIFY(gold->styleSheet().contains(QStringLiteral("color")));
            QCOMPARE(gold->palette().color(gold->foregroundRole()),
                     UiThemeManager::color(QStringLiteral("NvGoldBrush")));
        }
    }

    // A combo box's text size reaches its list and edit field as a sheet of its own did, with none: such a
    // sheet had the box and its list restyled twice over each time the box or a widget around it was placed.
    void comboBoxSizeReachesItsListWithoutASheet_data() {
        QTest::addColumn<QString>("sizeKey");
        QTest::addColumn<bool>("editable");
        QTest::newRow("toolbar size") << "NvFontSizeToolbar" << false;
        QTest::newRow("dense size, editable") << "NvFontSizeDense" << true;
    }
    void comboBoxSizeReachesItsListWithoutASheet() {
        QFETCH(QString, sizeKey);
        QFETCH(bool, editable);
        QDialog window;
        auto* box = new QComboBox;
        box->setEditable(editable);
        box->addItems({QStringLiteral("a"), QStringLiteral("b")});
        ThemeBind::text(box, sizeKey, {});
        (new QVBoxLayout(&window))->addWidget(box);
        window.show();
        const auto check = [&](const QString& theme, double scale) {
            switchTo(theme, scale);
            QVERIFY2(box->styleSheet().isEmpty(), qPrintable(box->styleSheet()));
            const int size = int(std::lround(UiThemeManager::fontSize(sizeKey)));
            QCOMPARE(box->font().pixelSize(), size);
            QCOMPARE(box->view()->font().pixelSize(), size);
            if (editable)
                QCOMPARE(box->lineEdit()->font().pixelSize(), size);
        };
        for (const UiThemeDefinition& theme : UiThemeManager::themes())
            check(theme.id, 1.0);
        check(QStringLiteral("nv-light"), 1.3);
    }
};

NV_TEST_CLASS(ThemeBindTest)
#include "ThemeBindTest.moc"
