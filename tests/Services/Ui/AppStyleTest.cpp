#include "NvTest.h"

#include "Core/Color/ContrastMath.h"
#include "Services/Ui/UiThemeManager.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QImage>
#include <QRadioButton>
#include <QStyleOptionButton>

using namespace nv;
using namespace nv::ui;

// The program's style as a user sees it in every theme: a dialog's radio buttons, as the birth data window
// has them.
class AppStyleTest : public QObject {
    Q_OBJECT
private slots:
    void cleanupTestCase() {
        UiThemeManager::apply(qobject_cast<QApplication*>(QCoreApplication::instance()),
                              QStringLiteral("nv-dark"), 1.0);
    }

    // A user must tell the choices apart from the dialog behind them: at least the 3:1 that a control's
    // outline needs. The ring shows an unchecked choice, the dot a checked one.
    void radioIndicatorsStandOutInEveryTheme_data() {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<bool>("checked");
        for (const char* theme : {"nv-dark", "nv-light", "nv-parchment", "nv-contrast"}) {
            QTest::addRow("%s, unchecked", theme) << QString::fromLatin1(theme) << false;
            QTest::addRow("%s, checked", theme) << QString::fromLatin1(theme) << true;
        }
    }
    void radioIndicatorsStandOutInEveryTheme() {
        QFETCH(QString, theme);
        QFETCH(bool, checked);
        UiThemeManager::apply(qobject_cast<QApplication*>(QCoreApplication::instance()), theme, 1.0);
        QDialog dialog;
        auto* row = new QHBoxLayout(&dialog);
        row->setContentsMargins(20, 20, 60, 20);
        auto* radio = new QRadioButton(QStringLiteral("Male"));
        radio->setChecked(checked);
        row->addWidget(radio);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QImage picture = dialog.grab().toImage();

        QStyleOptionButton option;
        option.initFrom(radio);
        const QRect indicator = radio->style()
                                    ->subElementRect(QStyle::SE_RadioButtonIndicator, &option, radio)
                                    .translated(radio->mapTo(&dialog, QPoint(0, 0)));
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
