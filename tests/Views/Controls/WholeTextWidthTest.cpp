/*
 * Checks that combo boxes are wide enough to show each row uncut, both when FixedChoiceBox sizes
 * them and when they get the width WholeTextWidth measures. Language and text size are applied
 * before the boxes are built, and the window is shown before the measuring. The style's own edit
 * field rectangle is then compared with the text of each row.
 */
#include "NvTest.h"

#include "Services/Localization/LocalizationService.h"
#include "Services/Settings/HoroscopeSettingsOptions.h"
#include "Services/Ui/UiThemeManager.h"
#include "Views/Controls/FixedChoiceBox.h"
#include "Views/Controls/WholeTextWidth.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QStyle>
#include <QStyleOptionComboBox>


using namespace nv;
using namespace nv::ui;

namespace {

/// The rows of `box` wider than the field it shows them in.
QStringList cutRows(QComboBox* box) {
    // Selects the rows one after another and so leaves the box on its last row. Text exactly as
    // wide as the field counts as whole.
    QStringList cut;
    for (int row = 0; row < box->count(); ++row) {
        box->setCurrentIndex(row);
        QStyleOptionComboBox option;
        option.initFrom(box);
        const QRect field =
            box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
        if (box->fontMetrics().horizontalAdvance(box->currentText()) > field.width())
            cut << QStringLiteral("%1 in %2 px").arg(box->currentText()).arg(field.width());
    }
    return cut;
}

} // namespace

class WholeTextWidthTest : public QObject {
    Q_OBJECT
private slots:
    // Language and theme belong to the whole application, so they are put back for whatever runs
    // next in the same process.
    void cleanupTestCase() {
        LocalizationService::apply(QStringLiteral("en"));
        UiThemeManager::apply(qApp, QStringLiteral("nv-dark"), 1.0);
    }

    void boxesAsWideAsMeasuredShowEveryRowWhole_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<double>("textSize");
        QTest::newRow("English") << QStringLiteral("en") << 1.0;
        QTest::newRow("English, larger text") << QStringLiteral("en") << 1.3;
        QTest::newRow("Sinhala, larger text") << QStringLiteral("si-LK") << 1.3;
    }
    void boxesAsWideAsMeasuredShowEveryRowWhole() {
        QFETCH(QString, language);
        QFETCH(double, textSize);
        LocalizationService::apply(language);
        UiThemeManager::apply(qApp, QStringLiteral("nv-dark"), textSize);
        QWidget holder;
        auto* row = new QHBoxLayout(&holder);
        // The toolbar's style picker, which sizes itself, beside a list given the measured width.
        QComboBox* picker = FixedChoiceBox::create(HoroscopeSettingsOptions::chartStyle().keys, 150);
        auto* list = new QComboBox;
        for (const QString& key : HoroscopeSettingsOptions::sunriseDefinition().keys)
            list->addItem(LocalizationService::getString(key));
        row->addWidget(picker);
        row->addWidget(list);
        row->addStretch(1);
        holder.show();
        QVERIFY(QTest::qWaitForWindowExposed(&holder));
        // Measured once the list is filled and on screen. The events are processed afterwards so
        // that the layout has applied the new width before the rows are checked.
        list->setFixedWidth(WholeTextWidth::comboBox(list));
        QApplication::processEvents();
        QStringList cut = cutRows(picker) + cutRows(list);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
    }
};

NV_TEST_CLASS(WholeTextWidthTest)
#include "WholeTextWidthTest.moc"
