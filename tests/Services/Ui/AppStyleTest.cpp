#include "NvTest.h"

#include "Core/Color/ContrastMath.h"
#include "Services/Ui/UiThemeManager.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QImage>
#include <QRadioButton>
#include <QStyleOptionButton>

using namespace nv;
using namespace nv::ui;

// The program's style as a user sees it in every theme: a dialog's radio buttons, as the birth data window
// has them, and check boxes, as the Litha filters have them.
class AppStyleTest : public QObject {
    Q_OBJECT
private slots:
    void cleanupTestCase() {
        UiThemeManager::apply(qobject_cast<QApplication*>(QCoreApplication::instance()),
                              QStringLiteral("nv-dark"), 1.0);
    }

    // A user must tell the choices apart from the dialog behind them: at least the 3:1 that a control's
    // outline needs. The outline shows an unchecked choice, the dot or the filled box a checked one.
    void indicatorsStandOutInEveryTheme_data() {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<bool>("radio");
        QTest::addColumn<bool>("checked");
        for (const char* theme : {"nv-dark", "nv-light", "nv-parchment", "nv-contrast"})
            for (const bool radio : {true, false}) {
                const char* kind = radio ? "radio button" : "check box";
                QTest::addRow("%s, %s, unchecked", theme, kind)
                    << QString::fromLatin1(theme) << radio << false;
                QTest::addRow("%s, %s, checked", theme, kind) << QString::fromLatin1(theme) << radio << true;
            }
    }
    void indicatorsStandOutInEveryTheme() {
        QFETCH(QString, theme);
        QFETCH(bool, radio);
        QFETCH(bool, checked);
        UiThemeManager::apply(qobject_cast<QApplication*>(QCoreApplication::instance()), theme, 1.0);
        QDialog dialog;
        auto* row = new QHBoxLayout(&dialog);
        row->setContentsMargins(20, 20, 60, 20);
        QAbstractButton* button =
            radio ? static_cast<QAbstractButton*>(new QRadioButton(QStringLiteral("Male")))
                  : new QCheckBox(QStringLiteral("Remove visha karana"));
        button->setChecked(checked);
        row->addWidget(button);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QImage picture = dialog.grab().toImage();

        QStyleOptionButton option;
        option.initFrom(button);
        const auto element = radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator;
        const QRect indicator = button->style()
                                    ->subElementRect(element, &option, button)
                                    .translated(button->mapTo(&dialog, QPoint(0, 0)));
        const QColor behind = picture.pixelColor(5, 5);
        double ring = 1.0;
        for (int y = indicator.top(); y <= indicator.bottom(); ++y)
            for (int x = indicator.left(); x <= indicator.right(); ++x)
                ring = std::max(ring, ContrastMath::ratio(picture.pixelColor(x, y), behind));
        QVERIFY2(ring >= 3.0, qPrintable(QStringLiteral("outline contrast %1").arg(ring)));
        if (checked) {
            const double dot = ContrastMath::ratio(picture.pixelColor(indicator.center()), behind);
            QVERIFY2(dot >= 3.0, qPrintable(QStringLiteral("dot contrast %1").arg(dot)));
        }
    }
};

NV_TEST_CLASS(AppStyleTest)
#include "AppStyleTest.moc"
