/*
 * Builds the Vastu input strip and ties its fields to the view model in both directions. The
 * choice boxes are bound by index and the buttons to the model's commands, while the two number
 * fields come from numberBox, which parses and formats in the current locale. An edit goes to the
 * model as a property write, and the model's change notices bring new values back into the boxes.
 * The nakshatra list is different: its names come from the model, so refillNakshatras rebuilds it
 * whenever nakshatraNamesChanged arrives.
 */
#include "Views/Vastu/VastuToolbar.h"

#include "Services/Localization/LocalizationService.h"
#include "ViewModels/Vastu/VastuWorkspaceViewModel.h"
#include "Views/Binding/Bind.h"
#include "Views/Binding/StyleClasses.h"
#include "Views/Binding/ThemeBind.h"
#include "Views/Controls/FixedChoiceBox.h"
#include "Views/Controls/FlowLayout.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace nv::ui {

namespace {

// Name of a dynamic property set on each number box while its own edit is being written to the
// model. Until the first edit it is unset, and an invalid QVariant reads as false.
constexpr const char* typingProperty = "nvTyping";

QLabel* header(const QString& key) {
    auto* label = new QLabel;
    StyleClasses::add(label, QStringLiteral("tableHeader"));
    Bind::text(label, key);
    return label;
}

QString numberText(double value) {
    QLocale locale = LocalizationService::currentLocale();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'g', QLocale::FloatingPointShortest);
}

} // namespace

VastuToolbar::VastuToolbar(VastuWorkspaceViewModel* viewModel, QWidget* parent)
    : QFrame(parent)
    , m_vm(viewModel) {
    setObjectName(QStringLiteral("VastuToolbar"));
    StyleClasses::add(this, QStringLiteral("mainPanel"));
    setMinimumHeight(54);
    auto* flow = new FlowLayout(8, 4, this);
    flow->setContentsMargins(8, 6, 8, 6);

    flow->addWidget(header(QStringLiteral("NvString.Vastu.Field.VaduRiyana")));
    // The position of an entry is what the model receives through vaduRiyanaTypeIndex, so the
    // order of these keys is part of the contract with the model. The same holds for the area
    // units and areaUnitIndex below.
    QComboBox* vadu = FixedChoiceBox::create({QStringLiteral("NvString.Vastu.Vadu.31"),
                                              QStringLiteral("NvString.Vastu.Vadu.32"),
                                              QStringLiteral("NvString.Vastu.Vadu.CustomArm")},
                                             160);
    vadu->setObjectName(QStringLiteral("VaduRiyanaCombo"));
    Bind::twoWay(m_vm, "vaduRiyanaTypeIndex", vadu, "currentIndex");
    flow->addWidget(vadu);

    // The label and its box share one widget so that they appear and vanish together with
    // isCustomVaduRiyana.
    auto* inchesRow = new QWidget;
    inchesRow->setObjectName(QStringLiteral("InchesRow"));
    auto* inches = new QHBoxLayout(inchesRow);
    inches->setContentsMargins(0, 0, 0, 0);
    inches->setSpacing(4);
    auto* inchesLabel = new QLabel;
    Bind::text(inchesLabel, QStringLiteral("NvString.Vastu.Field.LengthInches"));
    inches->addWidget(inchesLabel);
    QLineEdit* inchesBox = numberBox("vaduRiyanaInches", 65);
    inchesBox->setObjectName(QStringLiteral("InchesBox"));
    inches->addWidget(inchesBox);
    Bind::watch(m_vm, "isCustomVaduRiyana", inchesRow,
                [this, inchesRow] { inchesRow->setVisible(m_vm->isCustomVaduRiyana()); });
    flow->addWidget(inchesRow);

    flow->addWidget(header(QStringLiteral("NvString.Vastu.Field.FloorArea")));
    QLineEdit* area = numberBox("floorAreaInput", 90);
    area->setObjectName(QStringLiteral("FloorAreaBox"));
    flow->addWidget(area);
    QComboBox* unit = FixedChoiceBox::create({QStringLiteral("NvString.Vastu.Unit.SqFeet"),
                                              QStringLiteral("NvString.Vastu.Unit.SqMeters"),
                                              QStringLiteral("NvString.Vastu.Unit.SqVaduRiyan")},
                                             135);
    unit->setObjectName(QStringLiteral("AreaUnitCombo"));
    Bind::twoWay(m_vm, "areaUnitIndex", unit, "currentIndex");
    flow->addWidget(unit);

    flow->addWidget(header(QStringLiteral("NvString.Field.Nakshatra")));
    m_nakshatras = new QComboBox;
    m_nakshatras->setObjectName(QStringLiteral("NakshatraCombo"));
    m_nakshatras->setMinimumSize(145, 40);
    ThemeBind::text(m_nakshatras, QStringLiteral("NvFontSizeToolbar"), {});
    // The names go in before the index is bound, because an empty QComboBox can hold no index but
    // -1.
    refillNakshatras();
    connect(m_vm, &VastuWorkspaceViewModel::nakshatraNamesChanged, this, &VastuToolbar::refillNakshatras);
    Bind::twoWay(m_vm, "ownerNakshatraIndex", m_nakshatras, "currentIndex");
    flow->addWidget(m_nakshatras);

    auto* sync = new QPushButton;
    sync->setObjectName(QStringLiteral("SyncNakshatraButton"));
    sync->setMinimumHeight(40);
    Bind::text(sync, QStringLiteral("NvString.Vastu.SyncFromHoroscope"));
    Bind::command(sync, m_vm->syncNakshatraFromActiveChartCommand());
    flow->addWidget(sync);

    auto* calculate = new QPushButton;
    calculate->setObjectName(QStringLiteral("CalculateButton"));
    calculate->setMinimumHeight(40);
    QFont bold = calculate->font();
    bold.setWeight(QFont::DemiBold);
    calculate->setFont(bold);
    Bind::text(calculate, QStringLiteral("NvString.Graphs.Calculate"));
    Bind::command(calculate, m_vm->recalculateCommand());
    flow->addWidget(calculate);
}

// Every edit that reads as a number in the current culture goes to the view model at once; one that does
// not stays in the box, marked, and writes nothing. The model's own changes (the vadu riyana rule) are
// written back, but never the echo of an edit while the user types.
QLineEdit* VastuToolbar::numberBox(const char* property, int width) {
    auto* box = new QLineEdit;
    box->setFixedWidth(width);
    box->setMinimumHeight(40);
    // Writes the model's value into the box and clears the error mark, since the text is then a
    // number again. It returns early while this box's own edit is under way; otherwise typing
    // "12." would be rewritten as "12" and the decimal point lost before the next digit. The flag
    // belongs to one box, so a model change caused by editing the other box still gets through.
    auto show = [this, box, property] {
        if (box->property(typingProperty).toBool())
            return;
        box->setText(numberText(m_vm->property(property).toDouble()));
        StyleClasses::toggle(box, QStringLiteral("inputError"), false);
    };
    Bind::watch(m_vm, property, box, show);
    // textEdited fires for the user's edits and not for setText, so the text written by show does
    // not come back here as an edit. The property name is captured as a bare pointer and must
    // outlive the box; the callers pass string literals.
    connect(box, &QLineEdit::textEdited, box, [this, box, property](const QString& text) {
        bool ok = false;
        // Where the locale has a decimal comma, "12,5" reads as 12.5. An emptied box does not
        // parse, so it is marked and the model keeps its last value.
        const double value = LocalizationService::currentLocale().toDouble(text, &ok);
        StyleClasses::toggle(box, QStringLiteral("inputError"), !ok);
        if (!ok)
            return;
        box->setProperty(typingProperty, true);
        // The name must match a declared property of the model: for an unknown name QObject would
        // create a dynamic property and the value would go no further. The flag around the call
        // covers the notices sent from inside it.
        m_vm->setProperty(property, value);
        box->setProperty(typingProperty, false);
    });
    return box;
}

void VastuToolbar::refillNakshatras() {
    // Emptying the box would write index -1 back to the model and post nakshatra 1 before the model
    // puts its index back.
    const QSignalBlocker blocker(m_nakshatras);
    m_nakshatras->clear();
    m_nakshatras->addItems(m_vm->nakshatraNames());
    // Adding names to an emptied box selects the first one, so the model's index is set again
    // while the signals are still blocked.
    m_nakshatras->setCurrentIndex(m_vm->ownerNakshatraIndex());
}

} // namespace nv::ui
