/*
 * Checks that a combo box from FixedChoiceBox stays put once a language switch has been laid out,
 * and that its size hint follows its language and text size. Both tests show the box in a layout,
 * switch the language or theme, and run the event loop before they look at it. One then counts
 * late resizes and paints, the other compares the box with one created after the switch. Language
 * and theme are set application-wide, so they are put back after each test.
 */
#include "NvTest.h"

#include "Services/Localization/LocalizationService.h"
#include "Services/Settings/HoroscopeSettingsOptions.h"
#include "Services/Ui/UiThemeManager.h"
#include "Views/Controls/FixedChoiceBox.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>

#include <memory>

using namespace nv;
using namespace nv::ui;

namespace {

/// Counts the resizes and paints a widget gets while it lives.
class ResizesAndPaints final : public QObject {
public:
    // Counting starts here, so events delivered earlier are left out. Qt drops the filter when
    // this object is destroyed, which lets it live on the stack.
    explicit ResizesAndPaints(QWidget* watched) { watched->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize)
            ++resizes;
        else if (event->type() == QEvent::Paint)
            ++paints;
        // The base class returns false, so the box still handles the events being counted.
        return QObject::eventFilter(watched, event);
    }
    int resizes = 0;
    int paints = 0;
};

} // namespace

class FixedChoiceBoxTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this after every data row too, and after a failed one, so no row inherits a
    // language or the 1.3 text size.
    void cleanup() {
        LocalizationService::apply(QStringLiteral("en"));
        UiThemeManager::apply(qApp, QStringLiteral("nv-dark"), 1.0);
    }

    // A box adjusting to its contents resizes itself to its hint on a timer after new texts, and repaints,
    // a frame after the switch; its layout then puts it back and it paints once more.
    void aRelabelledBoxStaysWhereTheSwitchLaidItOut() {
        LocalizationService::apply(QStringLiteral("en"));
        QWidget holder;
        auto* row = new QHBoxLayout(&holder);
        QComboBox* box = FixedChoiceBox::create(HoroscopeSettingsOptions::chartStyle().keys, 150);
        row->addWidget(box, 1);
        holder.resize(900, 60);
        holder.show();
        QVERIFY(QTest::qWaitForWindowExposed(&holder));
        // Lets work left over from the first show run out, so it is not counted as coming from the
        // switch.
        QTest::qWait(50);

        LocalizationService::apply(QStringLiteral("si-LK"));
        // Layout requests go first, to every receiver, so the box has its new place before the
        // remaining events run.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QApplication::processEvents();
        const QRect settled = box->geometry();
        ResizesAndPaints seen(box);
        QTest::qWait(80);
        QCOMPARE(seen.resizes, 0);
        QCOMPARE(seen.paints, 0);
        QCOMPARE(box->geometry(), settled);
    }

    // The box measures its texts again when they change or draw otherwise: as wide as a box made so.
    void aChangedBoxIsAsWideAsOneMadeAsItIsNow_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<double>("textSize");
        QTest::newRow("English to Sinhala") << QStringLiteral("en") << QStringLiteral("si-LK") << 1.0;
        QTest::newRow("Sinhala to English") << QStringLiteral("si-LK") << QStringLiteral("en") << 1.0;
        QTest::newRow("English, larger text") << QStringLiteral("en") << QStringLiteral("en") << 1.3;
    }
    void aChangedBoxIsAsWideAsOneMadeAsItIsNow() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(double, textSize);
        const QStringList keys = HoroscopeSettingsOptions::chartStyle().keys;
        LocalizationService::apply(from);
        QWidget holder;
        auto* row = new QHBoxLayout(&holder);
        QComboBox* changed = FixedChoiceBox::create(keys, 0);
        row->addWidget(changed);
        holder.show();
        QVERIFY(QTest::qWaitForWindowExposed(&holder));
        const QSize before = changed->sizeHint();
        LocalizationService::apply(to);
        UiThemeManager::apply(qApp, QStringLiteral("nv-dark"), textSize);
        QApplication::processEvents();
        std::unique_ptr<QComboBox> made(FixedChoiceBox::create(keys, 0));
        made->show();
        QVERIFY(QTest::qWaitForWindowExposed(made.get()));
        // Without a changed hint, the comparison below would pass even if the switch had done
        // nothing.
        QVERIFY(changed->sizeHint() != before);
        QCOMPARE(changed->sizeHint(), made->sizeHint());
    }
};

NV_TEST_CLASS(FixedChoiceBoxTest)
#include "FixedChoiceBoxTest.moc"
