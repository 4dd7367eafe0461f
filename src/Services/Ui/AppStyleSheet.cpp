/*
 * Builds the application's Qt style sheet from a fixed rule text and a theme's resources. rules()
 * joins the hand-written sheet and the rules that boundRules() generates from the boundLooks()
 * table, with theme values left as ${Key} tokens; build() hands that text to fill(), which
 * replaces each token by what valueText() makes of the resource. The joined text is made once and
 * kept, so a theme switch only needs the filling again. hasBoundRule() reads the same table to
 * tell whether a widget's look is covered by a generated rule, which keeps its answer and the
 * sheet in step.
 */
#include "Services/Ui/AppStyleSheet.h"

#include <QBrush>
#include <QColor>
#include <QRegularExpression>
#include <QWidget>

#include <cmath>

namespace nv::ui {

namespace {

/// A colour at an opacity, for looks that a widget cannot fade by itself.
QString translucent(const QColor& color, double opacity) {
    // The opacity replaces the colour's own alpha, which is not read. The alpha is written as a
    // whole number from 0 to 255: 0.35 gives 89.25 and becomes 89, 0.5 gives 127.5 and becomes
    // 128, as lround takes halves away from zero. An opacity must lie within 0 to 1, since nothing
    // here clamps it.
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(std::lround(opacity * 255));
}

// Turns one theme resource into style sheet text by the type its QVariant holds, not by its key.
// The stored type therefore matters: 13.0 as a double becomes "13px", whereas 13 as an int falls
// to the default and becomes a bare "13".
QString valueText(const QVariant& value, const QString& opacity) {
    // An opacity applies to colours and brushes only. For other types the switch below runs as if
    // none had been given.
    if (!opacity.isEmpty()) {
        if (value.typeId() == QMetaType::QColor)
            return translucent(value.value<QColor>(), opacity.toDouble());
        if (value.typeId() == QMetaType::QBrush)
            return translucent(value.value<QBrush>().color(), opacity.toDouble());
    }
    switch (value.typeId()) {
    case QMetaType::QColor:
        return value.value<QColor>().name(QColor::HexRgb);
    case QMetaType::QBrush:
        return value.value<QBrush>().color().name(QColor::HexRgb);
    case QMetaType::Double:
        // Style sheets take whole pixels for font sizes.
        return QString::number(std::lround(value.toDouble())) + QStringLiteral("px");
    // A font family list, in order of preference. Each name is quoted because it may contain
    // spaces: Georgia and Times New Roman become "Georgia", "Times New Roman".
    case QMetaType::QStringList: {
        QStringList quoted;
        for (const QString& family : value.toStringList())
            quoted << QLatin1Char('"') + family + QLatin1Char('"');
        return quoted.join(QStringLiteral(", "));
    }
    // Strings pass through unchanged. A value that has no text form, an invalid one included,
    // comes out empty and leaves the declaration without a value.
    default:
        return value.toString();
    }
}

// One property that a widget can carry to choose a look of its own from the shared sheet.
// boundRules() writes a rule for each entry of `values`, and hasBoundRule() checks against the
// same entries, so a value outside the list has no rule behind it. The value is compared as text
// and must be spelt exactly as it is listed.
struct BoundLook {
    // Name of the widget property that the attribute selector tests. Qt evaluates attribute
    // selectors when it polishes a widget, so a property set later shows only after the widget is
    // polished again.
    const char* property;
    const char* declaration; // %1 is the value, a ${Key} where the value is a theme key
    // True: the value names a theme resource and is wrapped as ${value} for fill() to replace, so
    // it follows the theme. False: it goes into the declaration as it stands and is the same in
    // every theme, as with the weight "600".
    bool themeKey;
    QStringList values;
    // The classes of the widgets it serves: a rule is matched only against widgets of the classes it names,
    // and every widget is matched against every rule on each theme switch.
    QStringList classes;
    // A class it serves in a rule of its own that also reaches the widgets of `inside` within, as a sheet of
    // the widget's own did: a combo box's list (in the frame of its drop-down) and edit field. Named by their
    // parents, as every widget of their classes is tried against the rule and a descendant rule has it try
    // each of its ancestors.
    QString container = {};
    // Selector tails, set behind the container's selector with a space between; each begins with
    // its own child combinator. They are read only when `container` is set.
    QStringList inside = {};
};

// The table behind both the generated rules and hasBoundRule(); a look added here reaches the two
// together. A value of a theme-key look must also exist in the resources of each theme, since
// fill() asserts on a missing key. The list is static, so pointers to its entries stay valid after
// the call, which boundLook() relies on.
const QList<BoundLook>& boundLooks() {
    // Type selectors also match subclasses, so QAbstractButton stands for push buttons, tool
    // buttons, check boxes and radio buttons alike.
    static const QStringList texts{"QLabel", "QAbstractButton", "QLineEdit"};
    // QLabel derives from QFrame, so a label too can take a fill, an edge or a radius through
    // these rules.
    static const QStringList frames{"QFrame"};
    // A combo box with a sheet of its own was restyled twice over, list and all, each time it or a widget
    // around it was placed in a parent while the window was built.
    static const QList<BoundLook> looks{
        {AppStyleSheet::textSizeProperty, "font-size: %1;", true,
         {"NvFontSizeDense", "NvFontSizeSectionTitle", "NvFontSizeControl", "NvFontSizeToolbar",
          "NvFontSizeStatus"},
         texts, "QComboBox", {"> QFrame > QAbstractItemView", "> QLineEdit"}},
        {AppStyleSheet::textInkProperty, "color: %1;", true,
         {"NvTextPrimaryBrush", "NvTextSecondaryBrush", "NvTextMutedBrush", "NvTextOnAccentBrush", "NvRoseBrush",
          "SystemControlForegroundBaseMediumBrush"},
         texts},
        {AppStyleSheet::textWeightProperty, "font-weight: %1;", false, {"600", "700"}, texts},
        {AppStyleSheet::fillProperty, "background: %1;", true,
         {"NvMainBackgroundBrush", "NvPanelBackgroundBrush", "NvPanelHeaderBrush", "NvControlHoverBrush",
          "NvAccentBrush", "NvBorderBrush", "NvSubtleBorderBrush", "SystemControlBackgroundAltHighBrush",
          "SystemControlBackgroundChromeMediumBrush"},
         frames},
        {AppStyleSheet::edgeProperty, "border: 1px solid %1;", true, {"NvBorderBrush", "NvSubtleBorderBrush"},
         frames},
        {AppStyleSheet::radiusProperty, "border-radius: %1px;", false, {"4", "6", "8", "18"}, frames},
    };
    return looks;
}

// Finds the table row of a property, or null when the property is not a bound one. Names are
// compared by content, as a caller's string need not be the same pointer as the table's.
const BoundLook* boundLook(const char* property) {
    for (const BoundLook& look : boundLooks())
        if (qstrcmp(look.property, property) == 0)
            return &look;
    return nullptr;
}

// A widget's own sheet outranked every shared rule; these rules stand in for such sheets, so each repeats its
// attribute until it outranks every shared rule above that could style the same widget short of an id (a
// label in a classed frame of two classes, a state of a classed control); a tie goes to the later rule.
QString boundRules() {
    // The rules come out in table order and still contain ${Key} tokens, which fill() resolves
    // together with the rest of the sheet. Each value makes one rule for the plain classes and,
    // for a look with a container, a second one.
    QString out;
    for (const BoundLook& look : boundLooks()) {
        for (const QString& value : look.values) {
            // Three attribute selectors and a type count as (0,3,1) in specificity. The label of a
            // coloured pill, a frame of two classes and its child, counts (0,2,2) and loses. The
            // checked and hovered segmented radio button, one class and two states, also counts
            // (0,3,1); that tie is won only because these rules stand at the end of the sheet. A
            // new shared rule with four attributes or states would outrank them and need more
            // repeats here.
            const QString attributes =
                QStringLiteral("[%1=\"%2\"]").arg(QLatin1String(look.property), value).repeated(3);
            // With a theme key, "color: %1;" and NvRoseBrush give "color: ${NvRoseBrush};".
            // Without one, "border-radius: %1px;" and 8 give "border-radius: 8px;"; the unit
            // stands in the declaration, so the value is the bare number.
            const QString declared = QString::fromLatin1(look.declaration)
                                         .arg(look.themeKey ? QStringLiteral("${%1}").arg(value) : value);
            const auto rule = [&](const QStringList& selectors) {
                out += selectors.join(QStringLiteral(", ")) + QStringLiteral(" { ") + declared +
                       QStringLiteral(" }\n");
            };
            QStringList selectors;
            for (const QString& name : look.classes)
                selectors << name + attributes;
            rule(selectors);
            if (look.container.isEmpty())
                continue;
            // Apart, so that the widgets of the classes above are not tried against these selectors too.
            selectors = {look.container + attributes};
            // The attribute stays on the container, as the widgets inside need not carry the
            // property: QComboBox with its attributes, then "> QFrame > QAbstractItemView". The
            // container's own selector heads the same list, so the combo box and its list get the
            // same size.
            for (const QString& name : look.inside)
                selectors << look.container + attributes + QLatin1Char(' ') + name;
            rule(selectors);
        }
    }
    return out;
}

} // namespace

// Tells whether the sheet has a rule that gives `widget` the look `value` of `property`. It goes
// by the table and the widget's class and does not read the widget's current property, so it can
// be asked before the property is set. An unknown property, an unlisted value and a null widget
// all give false. For instance, the weight "600" is true for a label and false for a combo box,
// since only the text size names a container.
bool AppStyleSheet::hasBoundRule(const char* property, const QString& value, const QWidget* widget) {
    const BoundLook* look = boundLook(property);
    if (!look || !look->values.contains(value) || !widget)
        return false;
    // inherits() follows the meta-object chain, as the sheet's type selectors do, so a subclass
    // gets the same answer here as from the rules.
    for (const QString& name : look->classes)
        if (widget->inherits(name.toLatin1().constData()))
            return true;
    // The `inside` selectors are left out, because that rule depends on the property of the
    // container, not on one of the widget within.
    return !look->container.isEmpty() && widget->inherits(look->container.toLatin1().constData());
}

// The whole sheet with its theme values still as tokens. It is put together on the first call and
// then returned by reference, so it must not hold anything that depends on the current theme; such
// values belong in a ${Key} token. Rules of equal specificity are decided by order, the later one
// winning: :pressed stands after :hover so that a button pressed under the pointer shows the
// pressed look. Moving a rule can thus change a look without any change to its text.
const QString& AppStyleSheet::rules() {
    // nvClass holds a list of words and ~= matches one of them, so a frame marked "pill leaf"
    // takes its shape from one rule and its tint from another. Sizes count the content alone: a
    // markerRing has 14 plus two borders of 2, 18 in all, and its radius of 9 makes that a circle.
    // A namespaced class is written with -- for ::, as in nv--ui--NumericStepper. The raw literal
    // ends at the first closing parenthesis followed directly by a double quote, so the sheet's
    // own text must not contain that pair.
    static const QString text = QStringLiteral(R"(
/* Windows, text and the common controls */
QWidget { font-family: ${NvFontFamily}; font-size: ${ControlContentThemeFontSize}; }
QMainWindow, QDialog { background: ${NvMainBackgroundBrush}; color: ${NvTextSecondaryBrush}; }
QMenuBar, QMenu { background: ${NvChromeBackgroundBrush}; color: ${NvTextSecondaryBrush}; }
QMenuBar::item:selected, QMenu::item:selected { background: ${NvSelectedRowBrush}; color: ${NvTextPrimaryBrush}; }
QMenu::item:disabled { color: ${NvTextMutedBrush}; }
QLabel { color: ${NvTextSecondaryBrush}; }
QToolTip { background: ${NvPanelBackgroundBrush}; color: ${NvTextPrimaryBrush}; border: 1px solid ${NvBorderBrush}; }
QCheckBox, QRadioButton { color: ${NvTextSecondaryBrush}; }
QCheckBox:hover, QRadioButton:hover { color: ${NvTextPrimaryBrush}; }
QCheckBox:disabled, QRadioButton:disabled { color: ${NvTextMutedBrush}; }

QFrame[nvClass~="mainPanel"] { border: 1px solid ${NvBorderBrush}; background: ${NvPanelBackgroundBrush}; border-radius: 8px; }
QLabel[nvClass~="sectionTitle"] { font-size: ${NvFontSizeSectionTitle}; font-weight: 600; margin-bottom: 4px; color: ${NvTextPrimaryBrush}; }
QLabel[nvClass~="tableHeader"] { font-size: ${NvFontSizeTableHeader}; font-weight: 600; color: ${NvTextMutedBrush}; }
QLabel[nvClass~="denseText"] { font-size: ${NvFontSizeDense}; color: ${NvTextSecondaryBrush}; }
QLabel[nvClass~="denseHeader"] { font-size: ${NvFontSizeTableHeader}; font-weight: 600; color: ${NvTextMutedBrush}; }
QLabel[nvClass~="denseCell"] { font-size: ${NvFontSizeDense}; color: ${NvTextSecondaryBrush}; }
QWidget[nvClass~="denseRow"] { background: transparent; }
QWidget[nvClass~="denseRow"]:hover { background: ${NvControlHoverBrush}; }

QPushButton, QToolButton { background: ${NvControlHoverBrush}; border: 1px solid ${NvBorderBrush}; color: ${NvTextPrimaryBrush}; border-radius: 5px; padding: 4px 12px; }
QPushButton:hover, QToolButton:hover { background: ${ButtonBackgroundPointerOver}; border-color: ${ButtonBorderBrushPointerOver}; color: ${ButtonForegroundPointerOver}; }
QPushButton:pressed, QToolButton:pressed { background: ${NvAccentStrongBrush}; border-color: ${NvAccentBrush}; color: ${NvTextOnAccentStrongBrush}; }
QPushButton:disabled, QToolButton:disabled { background: ${ButtonBackgroundDisabled}; border-color: ${ButtonBorderBrushDisabled}; color: ${ButtonForegroundDisabled}; }
QPushButton:checked, QToolButton:checked { background: ${ToggleButtonBackgroundChecked}; border-color: ${ToggleButtonBorderBrushChecked}; color: ${ToggleButtonForegroundChecked}; }
QPushButton:checked:hover, QToolButton:checked:hover { background: ${ToggleButtonBackgroundCheckedPointerOver}; border-color: ${ToggleButtonBorderBrushCheckedPointerOver}; color: ${ToggleButtonForegroundCheckedPointerOver}; }
QPushButton:default { background: ${AccentButtonBackground}; border-color: ${AccentButtonBorderBrush}; color: ${AccentButtonForeground}; }
QPushButton:default:hover { background: ${AccentButtonBackgroundPointerOver}; border-color: ${AccentButtonBorderBrushPointerOver}; color: ${AccentButtonForegroundPointerOver}; }
QPushButton:default:pressed { background: ${AccentButtonBackgroundPressed}; border-color: ${AccentButtonBorderBrushPressed}; color: ${AccentButtonForegroundPressed}; }
QPushButton[nvClass~="rowButton"] { text-align: left; }
QPushButton[nvClass~="rowButton"]:hover, QPushButton[nvClass~="rowButton"]:pressed { background: ${NvButtonHoverBrush}; border-color: ${NvAccentBrush}; color: ${NvTextPrimaryBrush}; }

QToolButton[nvClass~="stepperBtn"] { background: transparent; border: 0px; color: ${NvTextSecondaryBrush}; border-radius: 0px; padding: 0px; font-size: 16px; min-width: 32px; max-width: 32px; }
QToolButton[nvClass~="stepperBtn"]:hover { background: ${NvControlHoverBrush}; color: ${NvTextPrimaryBrush}; }
QToolButton[nvClass~="stepperBtn"]:pressed { background: ${NvAccentStrongBrush}; color: ${NvTextOnAccentStrongBrush}; }

QComboBox { background: ${NvControlBackgroundBrush}; border: 1px solid ${NvSubtleBorderBrush}; color: ${NvTextPrimaryBrush}; border-radius: 4px; padding: 2px 8px; }
QComboBox:hover { border-color: ${NvBorderBrush}; }
QComboBox QAbstractItemView { background: ${NvControlBackgroundBrush}; color: ${NvTextPrimaryBrush}; selection-background-color: ${ComboBoxItemBackgroundSelected}; selection-color: ${ComboBoxItemForegroundSelected}; }
QLineEdit, QAbstractSpinBox, QPlainTextEdit, QTextEdit { background: ${NvControlBackgroundBrush}; border: 1px solid ${NvBorderBrush}; color: ${NvTextPrimaryBrush}; selection-background-color: ${NvAccentSoftBrush}; selection-color: ${NvMainBackgroundBrush}; }
QLineEdit[nvClass~="inputError"] { border: 1px solid ${NvRoseBrush}; background: ${NvRoseTintBrush}; }
QListView, QTreeView { background: ${NvControlBackgroundBrush}; border: 1px solid ${NvSubtleBorderBrush}; color: ${NvTextSecondaryBrush}; }
QListView::item:selected, QTreeView::item:selected { background: ${ListBoxItemBackgroundSelected}; color: ${ListBoxItemForegroundSelected}; }
QListView::item:selected:hover, QTreeView::item:selected:hover { background: ${ListBoxItemBackgroundSelectedPointerOver}; color: ${ListBoxItemForegroundSelectedPointerOver}; }

/* Navigation controls and the data grid */
QTabWidget::pane { border: 1px solid ${NvSubtleBorderBrush}; background: ${NvPanelBackgroundBrush}; }
QTabBar::tab { background: transparent; color: ${NvTextSecondaryBrush}; padding: 6px 14px; border: 0px; border-bottom: 2px solid transparent; }
QTabBar::tab:selected { color: ${NvTextPrimaryBrush}; border-bottom-color: ${TabItemHeaderSelectedPipeFill}; }
QTabBar::tab:hover { background: ${TabItemHeaderBackgroundUnselectedPointerOver}; color: ${TabItemHeaderForegroundUnselectedPointerOver}; }
QTabWidget[nvClass~="leftTabs"]::pane { border: 0px; background: ${NvChromeBackgroundBrush}; }
QTabWidget[nvClass~="leftTabs"] > QTabBar::tab { color: ${NvTextSecondaryBrush}; min-height: 48px; padding: 6px 12px; border-radius: 6px; border: 0px; margin-bottom: 2px; }
QTabWidget[nvClass~="leftTabs"] > QTabBar::tab:selected { background: ${NvSelectedRowBrush}; color: ${NvTextPrimaryBrush}; font-weight: 700; }
QTabWidget[nvClass~="leftTabs"] > QTabBar::tab:hover { background: ${NvControlHoverBrush}; }
/* A minimum height or width here counts the content only: each is the control's whole size less its padding and border. */
QRadioButton[nvClass~="moduleTab"] { min-height: 28px; background: transparent; border: 0px solid transparent; border-bottom: 4px solid transparent; border-top-left-radius: 6px; border-top-right-radius: 6px; padding: 8px 14px; color: ${NvTextSecondaryBrush}; font-size: ${NvFontSizeControl}; font-weight: 600; }
QRadioButton[nvClass~="moduleTab"]::indicator, QRadioButton[nvClass~="NvSegmentedRadioButton"]::indicator { width: 0px; height: 0px; border: 0px; image: none; }
QRadioButton[nvClass~="moduleTab"], QRadioButton[nvClass~="NvSegmentedRadioButton"] { spacing: 0px; }
QRadioButton[nvClass~="moduleTab"]:hover { background: ${NvButtonHoverBrush}; }
QRadioButton[nvClass~="moduleTab"]:checked { background: ${NvSelectedRowBrush}; border-bottom-color: ${NvAccentBrush}; color: ${NvTextPrimaryBrush}; font-weight: 700; }
QRadioButton[nvClass~="moduleTab"]:checked:hover { background: ${NvButtonHoverBrush}; }
QRadioButton[nvClass~="moduleTab"][checked="true"] { font-weight: 700; }
QPushButton[nvClass~="displayBtn"], QRadioButton[nvClass~="displayBtn"] { min-height: 30px; min-width: 18px; padding: 4px 12px; font-size: ${NvFontSizeControl}; font-weight: 600; }
QTableView { background: ${NvPanelBackgroundBrush}; border: 1px solid ${NvBorderBrush}; color: ${NvTextSecondaryBrush}; gridline-color: ${NvSubtleBorderBrush}; selection-background-color: ${NvSelectedRowBrush}; selection-color: ${NvTextPrimaryBrush}; }
QHeaderView::section { background: ${NvPanelHeaderBrush}; color: ${NvTextMutedBrush}; border: 0px; border-bottom: 1px solid ${NvSubtleBorderBrush}; padding: 4px 8px; font-weight: 600; }
QTableCornerButton::section { background: ${NvPanelHeaderBrush}; border: 0px; }
QTableView[nvClass~="denseText"] { font-size: ${NvFontSizeDense}; color: ${NvTextSecondaryBrush}; border: 0px; }
QHeaderView[nvClass~="tableHeader"]::section { font-size: ${NvFontSizeTableHeader}; font-weight: 600; color: ${NvTextMutedBrush}; }

/* Panels, key-value rows and the dasa bar */
QFrame[nvClass~="panelHead"] { background: ${NvPanelHeaderBrush}; border: 0px; border-bottom: 1px solid ${NvSubtleBorderBrush}; padding: 8px 12px; border-top-left-radius: 7px; border-top-right-radius: 7px; }
QScrollArea QFrame[nvClass~="panelHead"] { border-radius: 0px; }
QLabel[nvClass~="panelHeadLabel"] { font-size: ${NvFontSizeTableHeader}; font-weight: 600; letter-spacing: 1.2px; color: ${NvTextMutedBrush}; background: transparent; }
QLabel[nvClass~="kvKey"] { font-size: ${NvFontSizeDense}; color: ${NvTextMutedBrush}; }
QLabel[nvClass~="kvValue"] { font-size: ${NvFontSizeDense}; color: ${NvTextPrimaryBrush}; qproperty-alignment: 'AlignRight | AlignVCenter'; }
QProgressBar[nvClass~="dasaProgress"] { min-height: 4px; max-height: 4px; border: 0px; border-radius: 2px; background: ${NvSubtleBorderBrush}; qproperty-textVisible: false; }
QProgressBar[nvClass~="dasaProgress"]::chunk { background: ${NvAccentBrush}; border-radius: 2px; }

/* Badges, chips, verdicts and markers. Their text is a direct child ("> QLabel"): a descendant rule had every
   label of a window test each of its ancestors against it on every restyle */
QFrame[nvClass~="pill"] { border: 0px; border-radius: 3px; padding: 1px 5px; }
QFrame[nvClass~="pill"] > QLabel { font-size: ${NvFontSizeStatus}; font-weight: 600; background: transparent; }
QFrame[nvClass~="pill"][nvClass~="leaf"] { background: ${NvLeafTintBrush}; }
QFrame[nvClass~="pill"][nvClass~="leaf"] > QLabel { color: ${NvLeafBrush}; }
QFrame[nvClass~="pill"][nvClass~="gold"] { background: ${NvGoldTintBrush}; }
QFrame[nvClass~="pill"][nvClass~="gold"] > QLabel { color: ${NvGoldBrush}; }
QFrame[nvClass~="pill"][nvClass~="rose"] { background: ${NvRoseTintBrush}; }
QFrame[nvClass~="pill"][nvClass~="rose"] > QLabel { color: ${NvRoseBrush}; }
QFrame[nvClass~="pill"][nvClass~="violet"] { background: ${NvVioletTintBrush}; }
QFrame[nvClass~="pill"][nvClass~="violet"] > QLabel { color: ${NvVioletBrush}; }
QFrame[nvClass~="pill"][nvClass~="accent"] { background: ${NvAccentTintBrush}; }
QFrame[nvClass~="pill"][nvClass~="accent"] > QLabel { color: ${NvAccentBrush}; }
QFrame[nvClass~="pill"][nvClass~="muted"] { background: ${NvControlBackgroundBrush}; }
QFrame[nvClass~="pill"][nvClass~="muted"] > QLabel { color: ${NvTextMutedBrush}; }
QFrame[nvClass~="methodChip"] { border: 1px solid ${NvBorderBrush}; background: ${NvPanelBackgroundBrush}; border-radius: 6px; padding: 2px 8px; min-height: 30px; }
QFrame[nvClass~="methodChip"] > QLabel { font-size: ${NvFontSizeStatus}; color: ${NvTextSecondaryBrush}; background: transparent; }
QLabel[nvClass~="ascGlyph"] { font-family: "Georgia", "Times New Roman", serif; font-style: italic; font-weight: 700; qproperty-text: "As"; }
QFrame[nvClass~="resultPill"] { border: 2px solid ${NvBorderBrush}; border-radius: 17px; padding: 3px 12px; min-width: 124px; min-height: 34px; background: ${NvControlBackgroundBrush}; }
QFrame[nvClass~="resultPill"] > QLabel { font-size: ${NvFontSizeDense}; font-weight: 700; color: ${NvTextPrimaryBrush}; background: transparent; qproperty-alignment: AlignCenter; }
QFrame[nvClass~="resultPill"][nvClass~="good"] { background: ${NvLeafTintBrush}; border-color: ${NvLeafBrush}; }
QFrame[nvClass~="resultPill"][nvClass~="good"] > QLabel { color: ${NvLeafBrush}; }
QFrame[nvClass~="resultPill"][nvClass~="bad"] { background: ${NvRoseTintBrush}; border-color: ${NvRoseBrush}; }
QFrame[nvClass~="resultPill"][nvClass~="bad"] > QLabel { color: ${NvRoseBrush}; }
QFrame[nvClass~="resultPill"][nvClass~="veryGood"] { background: ${NvLeafBrush}; border-color: ${NvLeafBrush}; }
QFrame[nvClass~="resultPill"][nvClass~="veryBad"] { background: ${NvRoseBrush}; border-color: ${NvRoseBrush}; }
QFrame[nvClass~="resultPill"][nvClass~="veryGood"] > QLabel, QFrame[nvClass~="resultPill"][nvClass~="veryBad"] > QLabel { color: ${NvPanelBackgroundBrush}; }
QWidget[nvClass~="kutaMarker"] { min-width: 22px; max-width: 22px; min-height: 22px; max-height: 22px; }
QFrame[nvClass~="markerRing"] { min-width: 14px; max-width: 14px; min-height: 14px; max-height: 14px; border: 2px solid ${NvAccentBrush}; border-radius: 9px; background: transparent; }
QFrame[nvClass~="markerDot"] { min-width: 9px; max-width: 9px; min-height: 9px; max-height: 9px; border: 0px; border-radius: 4px; background: ${NvAccentBrush}; }
QFrame[nvClass~="markerVariant"] { min-width: 13px; max-width: 13px; min-height: 13px; max-height: 13px; border: 2px dotted ${NvTextMutedBrush}; border-radius: 8px; background: transparent; }
QFrame[nvClass~="kutaFamily"] { border: 1px solid ${NvBorderBrush}; background: ${NvPanelBackgroundBrush}; border-radius: 8px; }

/* The fold bar, the segmented radio button and the secondary tab strip */
QPushButton[nvClass~="foldToggle"] { text-align: left; min-height: 44px; padding: 4px 12px 4px 48px; border: 0px; border-top: 1px solid ${NvSubtleBorderBrush}; border-radius: 0px; border-bottom-left-radius: 7px; border-bottom-right-radius: 7px; background: ${NvPanelHeaderBrush}; color: ${NvAccentBrush}; font-weight: 700; }
QPushButton[nvClass~="foldToggle"]:hover { background: ${NvButtonHoverBrush}; color: ${NvTextPrimaryBrush}; }
QRadioButton[nvClass~="NvSegmentedRadioButton"] { background: transparent; border: 1px solid transparent; border-radius: 6px; padding: 4px 12px; color: ${NvTextMutedBrush}; }
QRadioButton[nvClass~="NvSegmentedRadioButton"]:checked { background: ${NvAccentBrush}; border-color: ${NvAccentBrush}; color: ${NvTextOnAccentBrush}; }
QRadioButton[nvClass~="NvSegmentedRadioButton"][checked="true"] { font-weight: 600; }
QRadioButton[nvClass~="NvSegmentedRadioButton"]:hover:!checked { background: ${NvButtonHoverBrush}; border-color: ${NvAccentBrush}; color: ${NvTextPrimaryBrush}; }
QRadioButton[nvClass~="NvSegmentedRadioButton"]:checked:hover, QRadioButton[nvClass~="NvSegmentedRadioButton"]:checked:pressed { background: ${NvAccentStrongBrush}; border-color: ${NvAccentStrongBrush}; color: ${NvTextOnAccentStrongBrush}; }
QTabWidget[nvClass~="subTabs"]::pane { border: 0px; }
QTabWidget[nvClass~="subTabs"] > QTabBar::tab { font-size: ${NvFontSizeControl}; font-weight: 600; min-height: 40px; color: ${NvTextMutedBrush}; }
QTabWidget[nvClass~="subTabs"] > QTabBar::tab:selected { color: ${NvAccentBrush}; }
QTabWidget[nvClass~="subTabs"] > QTabBar::tab:hover:!selected { color: ${NvTextPrimaryBrush}; }

/* The numeric stepper's own parts */
nv--ui--NumericStepper QFrame#RootBorder { background: ${NvControlBackgroundBrush}; border: 1px solid ${NvBorderBrush}; border-radius: 5px; min-height: 32px; max-height: 32px; }
nv--ui--NumericStepper QLineEdit#TxtValue { background: transparent; border: 0px; padding: 0px; font-size: ${NvFontSizeDense}; font-weight: 600; selection-background-color: ${NvAccentSoftBrush}; }
nv--ui--NumericStepper QToolButton#BtnDecrease { border-right: 1px solid ${NvBorderBrush}; border-top-left-radius: 4px; border-bottom-left-radius: 4px; }
nv--ui--NumericStepper QToolButton#BtnIncrease { border-left: 1px solid ${NvBorderBrush}; border-top-right-radius: 4px; border-bottom-right-radius: 4px; }
/* Narrower step buttons let the Tath Kala widget's date row (a year of "-3000") fit its 340 wide. */
QFrame#TathKalaDateTimeWidget QToolButton[nvClass~="stepperBtn"] { min-width: 24px; max-width: 24px; }

/* Dashboard editing: the edit switch, the edit tools' dividers and the table column splitters */
QPushButton[nvClass~="editToggleActive"] { background: ${NvAccentBrush}; border-color: ${NvAccentBrush}; color: ${NvTextOnAccentBrush}; }
QPushButton[nvClass~="editToggleActive"]:hover { background: ${NvAccentStrongBrush}; }
QFrame[nvClass~="editDivider"] { background: ${NvSubtleBorderBrush}; border: 0px; }
QFrame[nvClass~="tableColSplitter"] { background: ${NvAccentSoftBrush@0.35}; border: 0px; }
QFrame[nvClass~="tableColSplitter"]:hover { background: ${NvAccentBrush@0.9}; }
/* Dashboard surface in edit mode: the translucent frame over each widget, its grip bar, the span and add
   buttons, the placeholders of empty cells; outside edit mode the frame and bar are hidden */
QFrame[nvClass~="editOverlay"] { background: transparent; border: 0px; }
QFrame[nvClass~="editOverlay"][nvClass~="active"] { border: 1.5px solid ${NvAccentBrush@0.5}; border-radius: 8px; background: ${NvAccentTintBrush@0.5}; }
QFrame[nvClass~="editHandle"] { background: transparent; border: 0px; }
QFrame[nvClass~="editHandle"][nvClass~="active"] { background: ${NvAccentBrush@0.9}; border: 0px; border-top-left-radius: 8px; border-top-right-radius: 8px; }
QLabel[nvClass~="editGripIcon"] { font-size: ${NvFontSizeStatus}; color: ${NvTextOnAccentBrush}; background: transparent; }
QPushButton[nvClass~="gripRemoveBtn"] { background: transparent; border: 0px; padding: 0px 6px; min-width: 28px; color: ${NvTextOnAccentBrush}; font-size: ${NvFontSizeControl}; }
QPushButton[nvClass~="gripRemoveBtn"]:hover { background: ${NvAccentStrongBrush}; }
QPushButton[nvClass~="gripRemoveBtn"]:disabled { color: ${NvTextOnAccentBrush@0.4}; }
QPushButton[nvClass~="spanBtn"], QPushButton[nvClass~="addSlotBtn"] { padding: 2px 6px; font-size: ${NvFontSizeControl}; }
QPushButton[nvClass~="placeholderAddBtn"] { padding: 8px 16px; font-size: ${NvFontSizeControl}; }
QFrame[nvClass~="dashPlaceholder"] { margin: 3px; border: 1px solid ${NvSubtleBorderBrush}; border-radius: 6px; background: transparent; }
QFrame[nvClass~="dashPlaceholder"][nvClass~="active"] { border: 2px dashed ${NvBorderBrush}; background: ${NvAccentTintBrush}; }
QFrame[nvClass~="chartBadge"] { border: 1px solid ${NvAccentBrush}; border-radius: 4px; background: ${NvAccentTintBrush}; margin-left: 8px; }
QFrame[nvClass~="chartBadge"] > QLabel { font-weight: 600; font-size: ${NvFontSizeStatus}; color: ${NvAccentBrush}; background: transparent; }

/* The horoscope tab's own parts: the main toolbar's narrower tools (an id and a class outrank each class rule
   above), the dasa rows' bare buttons and back button, the yoga list and the band under it */
QFrame#ToolbarRoot[nvClass~="narrowTools"] QPushButton, QFrame#ToolbarRoot[nvClass~="narrowTools"] QToolButton { padding: 4px 6px; }
QPushButton#DasaRow { padding: 0px; border: 0px; background: #00FFFFFF; }
QPushButton#DasaBack { padding: 2px 8px; }
QListView#YogaList { background: #00FFFFFF; border: 0; padding: 4px 8px; }
QListView#YogaList::item { padding: 5px 8px; margin: 1px 0; border-radius: 4px; color: ${NvTextPrimaryBrush}; }
QListView#YogaList::item:selected, QListView#YogaList::item:selected:hover, QListView#YogaList::item:selected:active { background: ${NvSelectedRowBrush}; color: ${NvTextPrimaryBrush}; }
QFrame#YogaDetailBand { border: 0; border-top: 1px solid ${NvSubtleBorderBrush}; border-radius: 0; border-bottom-left-radius: 7px; border-bottom-right-radius: 7px; }

/* One widget's own looks, named by its properties (see boundRules) */
)") + boundRules();
    return text;
}

// Gives the finished sheet for one theme. The cached rules are read and not altered, so it can be
// called again with other resources on each theme switch.
QString AppStyleSheet::build(const ResourceDictionary& resources) {
    return fill(rules(), resources);
}

// Replaces the ${Key} tokens of any style text, not just of rules(), by values from `resources`.
// It goes through the source once from left to right and copies the text between the tokens as it
// is. Inserted values are not scanned again, so a resource that itself contained a token would
// stay unresolved. Keys are made of word characters; something like ${My-Key} does not match and
// is copied unchanged.
QString AppStyleSheet::fill(const QString& source, const ResourceDictionary& resources) {
    // ${Key}, or ${Key@0.35} for a colour at that opacity.
    static const QRegularExpression token(QStringLiteral(R"(\$\{(\w+)(?:@([0-9.]+))?\})"));
    QString out;
    out.reserve(source.size() + source.size() / 4);
    // End of the part of the source already dealt with. In "color: ${NvRoseBrush};" the token
    // covers positions 7 to 20: the loop copies "color: ", adds the value and sets `last` to 21,
    // and the line after the loop copies the remaining ";".
    qsizetype last = 0;
    for (auto it = token.globalMatch(source); it.hasNext();) {
        const auto match = it.next();
        out += QStringView(source).mid(last, match.capturedStart() - last);
        const QString key = match.captured(1);
        // A key the theme lacks would silently drop the whole rule; make it visible instead.
        Q_ASSERT_X(resources.contains(key), "AppStyleSheet", qPrintable(key));
        out += valueText(resources.value(key), match.captured(2));
        last = match.capturedEnd();
    }
    out += QStringView(source).mid(last);
    return out;
}

} // namespace nv::ui
