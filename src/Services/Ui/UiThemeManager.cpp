/*
 * Turns a theme's palette and typography into a dictionary of colours, brushes and font sizes, and
 * puts that in force for the whole application. apply picks a theme by id and hands it to
 * applyTheme, which builds the dictionary, merges it into one static state, and then sets style,
 * palette and style sheet from it before it signals themeApplied. The lookups read that same
 * state, so they have nothing to find until a theme has been applied. Default chart colours are
 * kept apart from the dictionary and are chosen by theme id alone.
 */
#include "Services/Ui/UiThemeManager.h"

#include "Core/Color/ContrastMath.h"
#include "Services/Fonts/AppFonts.h"
#include "Services/Ui/AppStyle.h"
#include "Services/Ui/AppStyleSheet.h"
#include "Services/Ui/WindowStyleSheet.h"

#include <QApplication>
#include <QPalette>
#include <QPointer>
#include <QSet>
#include <QStyle>

#include <cmath>
#include <stdexcept>

namespace nv::ui {

namespace {

struct State {
    // The order matters: the first theme is the start value of `current` and the one apply falls
    // back to.
    QList<UiThemeDefinition> themes{UiThemeManager::createDarkTheme(), UiThemeManager::createLightTheme(),
                                    UiThemeManager::createParchmentTheme(),
                                    UiThemeManager::createHighContrastTheme()};
    // Members are initialised in the order they are declared, so `themes` has to stay above this
    // one.
    UiThemeDefinition current = themes.first();
    double fontScale = 1.0;
    ToolkitVariant variant = ToolkitVariant::Dark;
    ResourceDictionary resources;
    QString styleSheet;
    // QApplication owns the style and deletes it when another takes its place. The QPointer then
    // turns null, so isInstalled says no and the next applyTheme makes a new one instead of using
    // a dangling pointer.
    QPointer<QStyle> style; // the Fusion instance we installed
};

State& state() {
    // Building the state runs the four create functions, so these must not call state()
    // themselves: entering a static's initialisation again while it runs is undefined.
    static State s;
    return s;
}

double clampScale(double scale) {
    // NaN is not a scale anyone asked for: treat it as the neutral one.
    if (std::isnan(scale))
        return 1.0;
    // std::clamp would hand NaN straight back, because its comparisons with NaN are false; that is
    // why NaN is caught first. Infinities need no such test and end at the limits.
    return std::clamp(scale, UiThemeManager::minFontScale, UiThemeManager::maxFontScale);
}

/// Two decimal places, halves to even, so that 17 x 1.15 gives exactly 19.55.
double roundSize(double value) {
    // From 2^53 (about 9.007e15) on a double has no fraction left, so there is nothing to round
    // here and the multiplication could only lose digits or overflow. Infinity leaves here too.
    if (std::abs(value) >= 1e16)
        return value;
    // Halves go to the even neighbour in the default rounding mode: 0.125 becomes 12.5, then 12,
    // and gives 0.12, while 0.375 becomes 37.5, then 38, and gives 0.38.
    return std::nearbyint(value * 100.0) / 100.0;
}

/// Asking the application's style for its name does not work: once any style sheet is in use, Qt wraps
/// the style, the wrapper has no name, and replacing it would re-polish every widget on each apply.
bool isInstalled(const QStyle* ours) {
    const QStyle* current = QApplication::style();
    // Either our style is the application's style itself, or Qt's wrapper is and has made ours its
    // child. A null `ours`, from before the first apply or after the style was deleted, counts as
    // not installed.
    return ours && (current == ours || ours->parent() == current);
}

// The colours are told apart by position alone, so all the themes must list them in the same
// order. Fewer than 23 texts would still compile and leave null pointers at the end. Typography is
// not set here and keeps the defaults of ThemeTypography.
UiThemeDefinition makeTheme(const char* id, const char* name, ToolkitVariant variant,
                            const std::array<const char*, 23>& colours) {
    UiThemeDefinition theme;
    theme.id = QString::fromLatin1(id);
    theme.displayName = QString::fromLatin1(name);
    theme.palette = ThemePalette::fromTexts(colours);
    theme.toolkitVariant = variant;
    return theme;
}

void setColour(ResourceDictionary& r, const QString& key, const QColor& c) {
    r.set(key, QVariant::fromValue(c));
}

// Stored as a QBrush, not a QColor. The two lookups, color() and brush(), test the stored type and
// convert, so a caller may use either on both kinds of key.
void setBrush(ResourceDictionary& r, const QString& key, const QColor& c) {
    r.set(key, QVariant::fromValue(QBrush(c)));
}

// Text on the accent: whichever of the light and dark text colours reads better on it.
QColor textOnAccent(const ThemePalette& p) {
    return ContrastMath::bestOn(p.accent, {p.textPrimary, p.mainBackground});
}

// The colours are read through UiThemeManager::color, which looks in the shared state. The new
// resources must therefore be merged there before this runs, or the palette would show the
// previous theme.
QPalette buildPalette(const ResourceDictionary& r) {
    auto c = [&](const char* key) { return UiThemeManager::color(QString::fromLatin1(key)); };
    QPalette p;
    p.setColor(QPalette::Window, c("NvMainBackgroundColor"));
    p.setColor(QPalette::WindowText, c("NvTextSecondaryColor"));
    p.setColor(QPalette::Base, c("NvControlBackgroundColor"));
    p.setColor(QPalette::AlternateBase, c("NvPanelHeaderColor"));
    p.setColor(QPalette::Text, c("NvTextPrimaryColor"));
    p.setColor(QPalette::PlaceholderText, c("NvTextMutedColor"));
    p.setColor(QPalette::Button, c("NvControlHoverColor"));
    p.setColor(QPalette::ButtonText, c("NvTextPrimaryColor"));
    p.setColor(QPalette::BrightText, c("NvRoseColor"));
    p.setColor(QPalette::Highlight, c("NvAccentColor"));
    p.setColor(QPalette::HighlightedText, c("NvTextOnAccentColor"));
    p.setColor(QPalette::ToolTipBase, c("NvPanelBackgroundColor"));
    p.setColor(QPalette::ToolTipText, c("NvTextPrimaryColor"));
    p.setColor(QPalette::Link, c("NvAccentColor"));
    p.setColor(QPalette::LinkVisited, c("NvVioletColor"));
    p.setColor(QPalette::Light, c("NvControlPressedColor"));
    p.setColor(QPalette::Midlight, c("NvControlHoverColor"));
    p.setColor(QPalette::Mid, c("NvSubtleBorderColor"));
    p.setColor(QPalette::Dark, c("NvBorderColor"));
    p.setColor(QPalette::Shadow, c("NvChromeBackgroundColor"));
    // setColor without a group writes the active, inactive and disabled groups alike, so the
    // disabled colours have to come after the lines above or they would be overwritten.
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, c("NvTextMutedColor"));
    p.setColor(QPalette::Disabled, QPalette::Button, c("NvControlBackgroundColor"));
    Q_UNUSED(r);
    return p;
}

} // namespace

const QList<UiThemeDefinition>& UiThemeManager::themes() {
    return state().themes;
}

// Ids are compared exactly, case included. The result points into the state's own list and is null
// for an unknown id.
const UiThemeDefinition* UiThemeManager::find(const QString& id) {
    for (const UiThemeDefinition& theme : state().themes)
        if (theme.id == id)
            return &theme;
    return nullptr;
}

const UiThemeDefinition& UiThemeManager::current() {
    return state().current;
}

double UiThemeManager::fontScale() {
    return state().fontScale;
}

// Dark both before the first apply and after a theme that names no variant.
ToolkitVariant UiThemeManager::requestedVariant() {
    return state().variant;
}

void UiThemeManager::apply(QApplication* application, const std::optional<QString>& id,
                           std::optional<double> fontScale) {
    if (!application)
        throw std::invalid_argument("application");
    // The two optional arguments differ: no id, or an unknown one, selects the first theme and
    // does not keep the current one, while no font scale keeps the scale in force.
    const UiThemeDefinition* theme = id ? find(*id) : nullptr;
    applyTheme(application, theme ? theme : &state().themes.first(), fontScale);
}

void UiThemeManager::applyTheme(QApplication* application, const UiThemeDefinition* theme,
                                std::optional<double> fontScale) {
    if (!application)
        throw std::invalid_argument("application");
    if (!theme)
        throw std::invalid_argument("theme");
    State& s = state();
    const UiThemeDefinition chosen = *theme; // the caller may hand us an element of our own list
    s.current = chosen;
    // The stored scale is the clamped one, so fontScale() reports what is really used, not what
    // was asked for.
    s.fontScale = clampScale(fontScale.value_or(s.fontScale));
    s.variant = chosen.toolkitVariant.value_or(ToolkitVariant::Dark);

    const ResourceDictionary built = buildResources(&chosen, s.fontScale);
    // Overwrites key by key. Each theme builds the same set of keys, so no value of the previous
    // theme is left behind.
    for (const QString& key : built.keys())
        s.resources.set(key, built.value(key));

    AppFonts::registerBundled();
    // Fusion (under AppStyle) draws every standard control from the palette, so it has a light and a dark
    // look and the generated rules can override the rest.
    if (!isInstalled(s.style)) {
        s.style = new AppStyle;
        QApplication::setStyle(s.style);
    }
    // Comes after the style, since QApplication::setStyle may reset the palette, and after the
    // merge, since buildPalette reads the merged resources.
    QApplication::setPalette(buildPalette(s.resources));
    s.styleSheet = AppStyleSheet::build(s.resources);
    WindowStyleSheet::instance().apply(s.styleSheet);

    // Sent last, so that listeners already find the new resources, palette and style sheet in
    // place.
    emit events().themeApplied();
}

// Writes nothing to the shared state, so a dictionary can be built for a theme without applying
// it. The scale is clamped here as well, for callers that come without going through applyTheme.
ResourceDictionary UiThemeManager::buildResources(const UiThemeDefinition* theme, double fontScale) {
    if (!theme)
        throw std::invalid_argument("theme");
    // Works on a copy, because the argument replaces the theme's own fontScale and the theme must
    // stay as it is.
    ThemeTypography typography = theme->typography;
    typography.fontScale = clampScale(fontScale);
    ResourceDictionary r;
    addPalette(r, theme->palette);
    addDerived(r, theme->palette);
    addControlStates(r, theme->palette);
    addTypography(r, typography);
    return r;
}

void UiThemeManager::addPalette(ResourceDictionary& r, const ThemePalette& p) {
    // The key is made from the member's name: a member called Accent is stored as NvAccentColor
    // here and as NvAccentBrush in the next loop.
    for (const auto& m : ThemePalette::members())
        setColour(r, QStringLiteral("Nv%1Color").arg(QLatin1String(m.name)), p.*(m.colour));
    for (const auto& m : ThemePalette::members())
        setBrush(r, QStringLiteral("Nv%1Brush").arg(QLatin1String(m.name)), p.*(m.colour));
    // The toolkit's own theme keys that views name, from the same palette.
    struct ToolkitBrush {
        const char* key;
        // A function instead of a colour lets one static table serve all themes: the colour is
        // taken from the palette of the call at hand. textOnAccent has the same signature and so
        // fits in as it is.
        QColor (*colour)(const ThemePalette&);
    };
    static const ToolkitBrush toolkitBrushes[] = {
        {"SystemControlBackgroundChromeLowBrush", [](const ThemePalette& c) { return c.chromeBackground; }},
        {"SystemControlBackgroundAltHighBrush", [](const ThemePalette& c) { return c.panelBackground; }},
        {"SystemControlForegroundBaseHighBrush", [](const ThemePalette& c) { return c.textPrimary; }},
        {"SystemControlForegroundBaseMediumBrush", [](const ThemePalette& c) { return c.textMuted; }},
        {"SystemControlForegroundBaseMediumLowBrush", [](const ThemePalette& c) { return c.border; }},
        {"SystemControlForegroundBaseLowBrush", [](const ThemePalette& c) { return c.subtleBorder; }},
        {"SystemControlBackgroundChromeMediumLowBrush", [](const ThemePalette& c) { return c.panelHeader; }},
        {"SystemControlBackgroundChromeMediumBrush", [](const ThemePalette& c) { return c.panelHeader; }},
        {"SystemControlBorderBaseLowBrush", [](const ThemePalette& c) { return c.subtleBorder; }},
        {"SystemControlForegroundAccentBrush", [](const ThemePalette& c) { return c.accent; }},
        {"SystemControlHighlightAccentBrush", [](const ThemePalette& c) { return c.accent; }},
        {"SystemControlHighlightAltBaseHighBrush", &textOnAccent},
    };
    for (const ToolkitBrush& brush : toolkitBrushes)
        setBrush(r, QLatin1String(brush.key), brush.colour(p));
}

void UiThemeManager::addDerived(ResourceDictionary& r, const ThemePalette& p) {
    const QColor onAccent = textOnAccent(p);
    // Judged apart from the plain accent: the stronger one is a different background and may need
    // the other of the two text colours.
    const QColor onAccentStrong = ContrastMath::bestOn(p.accentStrong, {p.textPrimary, p.mainBackground});
    const QColor selectedRow = selectedRowTint(p);
    // The same mix as buttonHoverTint. It differs from the 0.2 of selectedRowTint so that a
    // selected row still changes under the pointer; the pressed state shares it.
    const QColor selectedHover = ContrastMath::mix(p.panelBackground, p.accent, 0.28);
    auto tint = [&](const QColor& c) { return ContrastMath::mix(p.panelBackground, c, 0.14); };

    setColour(r, QStringLiteral("NvTextOnAccentColor"), onAccent);
    setBrush(r, QStringLiteral("NvTextOnAccentBrush"), onAccent);
    setColour(r, QStringLiteral("NvTextOnAccentStrongColor"), onAccentStrong);
    setBrush(r, QStringLiteral("NvTextOnAccentStrongBrush"), onAccentStrong);
    // From here on only brushes are stored, with no matching Color key. color() can still read
    // them, as it takes the colour out of a brush.
    setBrush(r, QStringLiteral("NvSelectedRowBrush"), selectedRow);
    setBrush(r, QStringLiteral("NvAccentTintBrush"), tint(p.accent));
    setBrush(r, QStringLiteral("NvLeafTintBrush"), tint(p.leaf));
    setBrush(r, QStringLiteral("NvGoldTintBrush"), tint(p.gold));
    setBrush(r, QStringLiteral("NvRoseTintBrush"), tint(p.rose));
    setBrush(r, QStringLiteral("NvVioletTintBrush"), tint(p.violet));
    setBrush(r, QStringLiteral("ListBoxItemBackgroundSelected"), selectedRow);
    setBrush(r, QStringLiteral("ListBoxItemBackgroundSelectedPointerOver"), selectedHover);
    setBrush(r, QStringLiteral("ListBoxItemBackgroundSelectedPressed"), selectedHover);
    // The plain text colour and not the on-accent one, because a selected row lies on a mix of
    // panel and accent, not on the accent itself.
    setBrush(r, QStringLiteral("ListBoxItemForegroundSelected"), p.textPrimary);
    setBrush(r, QStringLiteral("ListBoxItemForegroundSelectedPointerOver"), p.textPrimary);
    setBrush(r, QStringLiteral("ListBoxItemForegroundSelectedPressed"), p.textPrimary);
    setBrush(r, QStringLiteral("ComboBoxItemBackgroundSelected"), selectedRow);
    setBrush(r, QStringLiteral("ComboBoxItemBackgroundSelectedPointerOver"), selectedHover);
    setBrush(r, QStringLiteral("ComboBoxItemForegroundSelected"), p.textPrimary);
    setBrush(r, QStringLiteral("ComboBoxItemForegroundSelectedPointerOver"), p.textPrimary);
}

void UiThemeManager::addControlStates(ResourceDictionary& r, const ThemePalette& p) {
    const QColor hover = buttonHoverTint(p);
    const QColor onAccent = textOnAccent(p);
    const QColor onAccentStrong = ContrastMath::bestOn(p.accentStrong, {p.textPrimary, p.mainBackground});
    using Setter = std::pair<const char*, QColor>;
    // Sets one brush for each pair of prefix and state, with the key made by joining them:
    // "Button" and "BackgroundPressed" give "ButtonBackgroundPressed". The first call below thus
    // sets 4 * 6 = 24 brushes.
    auto group = [&](std::initializer_list<const char*> prefixes, std::initializer_list<Setter> setters) {
        for (const char* prefix : prefixes)
            for (const Setter& s : setters)
                setBrush(r, QLatin1String(prefix) + QLatin1String(s.first), s.second);
    };

    setBrush(r, QStringLiteral("NvButtonHoverBrush"), hover);
    // The text follows its background: over the hover tint it stays the primary colour, and on the
    // strong accent of the pressed state it changes to the colour chosen for that.
    group({"Button", "RepeatButton", "ToggleButton", "SplitButton"},
          {{"BackgroundPointerOver", hover},
           {"BorderBrushPointerOver", p.accent},
           {"ForegroundPointerOver", p.textPrimary},
           {"BackgroundPressed", p.accentStrong},
           {"BorderBrushPressed", p.accentStrong},
           {"ForegroundPressed", onAccentStrong}});
    // AccentButton joins the others only for the disabled look. Its remaining states have a group
    // of their own below, since it is filled with the accent even at rest.
    group({"Button", "RepeatButton", "ToggleButton", "SplitButton", "AccentButton"},
          {{"ForegroundDisabled", p.textMuted},
           {"BackgroundDisabled", p.controlBackground},
           {"BorderBrushDisabled", p.subtleBorder}});
    // Foreground and background change together: `accent` goes with onAccent and `accentStrong`
    // with onAccentStrong. Mixing the pairs could make the text hard to read.
    group({"ToggleButton", "SplitButton"}, {{"BackgroundChecked", p.accent},
                                            {"BorderBrushChecked", p.accent},
                                            {"ForegroundChecked", onAccent},
                                            {"BackgroundCheckedPointerOver", p.accentStrong},
                                            {"BorderBrushCheckedPointerOver", p.accentStrong},
                                            {"ForegroundCheckedPointerOver", onAccentStrong},
                                            {"BackgroundCheckedPressed", p.accentStrong},
                                            {"BorderBrushCheckedPressed", p.accentStrong},
                                            {"ForegroundCheckedPressed", onAccentStrong}});
    // Pointer-over and pressed have the same background and text here, so the border in the
    // primary text colour is all that marks the press.
    group({"AccentButton"}, {{"Background", p.accent},
                             {"BorderBrush", p.accent},
                             {"Foreground", onAccent},
                             {"BackgroundPointerOver", p.accentStrong},
                             {"BorderBrushPointerOver", p.accentStrong},
                             {"ForegroundPointerOver", onAccentStrong},
                             {"BackgroundPressed", p.accentStrong},
                             {"BorderBrushPressed", p.textPrimary},
                             {"ForegroundPressed", onAccentStrong}});
    // Pressed looks the same as pointer-over, and neither is filled with the accent, so the
    // primary text colour holds for both.
    group({"RadioButton"}, {{"ForegroundPointerOver", p.textPrimary},
                            {"ForegroundPressed", p.textPrimary},
                            {"BackgroundPointerOver", hover},
                            {"BackgroundPressed", hover},
                            {"BorderBrushPointerOver", p.accent},
                            {"BorderBrushPressed", p.accent}});
    group({"DatePickerButton", "TimePickerButton"}, {{"BackgroundPointerOver", hover},
                                                     {"BackgroundPressed", hover},
                                                     {"BorderBrushPointerOver", p.accent},
                                                     {"BorderBrushPressed", p.accent},
                                                     {"ForegroundPointerOver", p.textPrimary},
                                                     {"ForegroundPressed", p.textPrimary}});
    group({"CalendarDatePicker"}, {{"BackgroundPointerOver", hover},
                                   {"BackgroundPressed", hover},
                                   {"BorderBrushPointerOver", p.accent},
                                   {"BorderBrushPressed", p.accent}});
    // Selected and unselected tabs get the same hover tint; among these keys, only the
    // accent-coloured pipe marks the selected one.
    group({"TabItemHeader"}, {{"SelectedPipeFill", p.accent},
                              {"BackgroundUnselectedPointerOver", hover},
                              {"BackgroundUnselectedPressed", hover},
                              {"ForegroundUnselectedPointerOver", p.textPrimary},
                              {"ForegroundUnselectedPressed", p.textPrimary},
                              {"BackgroundSelectedPointerOver", hover},
                              {"BackgroundSelectedPressed", hover},
                              {"ForegroundSelectedPointerOver", p.textPrimary},
                              {"ForegroundSelectedPressed", p.textPrimary}});
}

// Uses the scale as given, so it must be clamped before, as buildResources does.
void UiThemeManager::addTypography(ResourceDictionary& r, const ThemeTypography& t) {
    const double scale = t.fontScale;
    r.set(QStringLiteral("NvFontScale"), scale);
    // Stored as a number, which LayoutConstants::dasaWidthThreshold insists on. A size of 17 at
    // scale 1.15 is kept as 19.55, and from that the width becomes 19.55 * 16.2 + 44 = 360.71, so
    // 361.
    r.set(QStringLiteral("NvFontSizeDense"), roundSize(t.denseTextSize * scale));
    r.set(QStringLiteral("NvFontSizeTableHeader"), roundSize(t.tableHeaderSize * scale));
    r.set(QStringLiteral("NvFontSizeSectionTitle"), roundSize(t.sectionTitleSize * scale));
    r.set(QStringLiteral("NvFontSizeControl"), roundSize(t.controlTextSize * scale));
    r.set(QStringLiteral("NvFontSizeToolbar"), roundSize(t.toolbarTextSize * scale));
    r.set(QStringLiteral("NvFontSizeStatus"), roundSize(t.statusTextSize * scale));
    r.set(QStringLiteral("NvFontSizeViewTitle"), roundSize(t.viewTitleSize * scale));
    r.set(QStringLiteral("NvFontSizeDialog"), roundSize(t.dialogTextSize * scale));
    // The theme's family may be a list separated by commas; the parts are passed on without
    // trimming the spaces around them.
    r.set(QStringLiteral("NvFontFamily"), AppFonts::families(t.fontFamily.split(u',')));
    // The same value as NvFontSizeControl under a second key, so the two must change together.
    r.set(QStringLiteral("ControlContentThemeFontSize"), roundSize(t.controlTextSize * scale));
}

// Gives the live dictionary and not a copy: it is empty before the first apply, and a later apply
// changes the values behind a reference that is still held.
const ResourceDictionary& UiThemeManager::resources() {
    return state().resources;
}

QColor UiThemeManager::color(const QString& key) {
    const QVariant v = state().resources.value(key);
    // canConvert only says that a conversion exists, so the type id makes sure a brush is really
    // stored. Anything else goes to the last line, which yields an invalid QColor if it cannot be
    // converted.
    if (v.canConvert<QBrush>() && v.typeId() == QMetaType::QBrush)
        return v.value<QBrush>().color();
    return v.value<QColor>();
}

QBrush UiThemeManager::brush(const QString& key) {
    const QVariant v = state().resources.value(key);
    // A stored colour becomes a solid brush. A value that is neither colour nor brush and cannot
    // be converted ends as a default QBrush, which paints nothing.
    if (v.typeId() == QMetaType::QColor)
        return QBrush(v.value<QColor>());
    return v.value<QBrush>();
}

double UiThemeManager::fontSize(const QString& key) {
    return state().resources.value(key).toDouble();
}

const QString& UiThemeManager::styleSheet() {
    return state().styleSheet;
}

ChartColorDefaults UiThemeManager::getChartDefaults(const std::optional<QString>& themeId) {
    // A missing id, "nv-dark" and an unknown id pass all the tests below and get the last set, in
    // line with apply, which falls back to the dark theme.
    const QString id = themeId.value_or(QString());
    if (id == QLatin1String("nv-light"))
        return {"#1B1B1F", "#4A4A54", "#14602F", "#0B4F8A", "#1B1B1F", "#0B4F8A"};
    if (id == QLatin1String("nv-parchment"))
        return {"#26190C", "#463619", "#1A5028", "#7A2E12", "#26190C", "#7A2E12"};
    if (id == QLatin1String("nv-contrast"))
        return {"#FFFFFF", "#E0E0E0", "#4CFF8A", "#FFD400", "#FFFFFF", "#FFD400"};
    return {"#F4F1EA", "#C0C7D2", "#7FD99B", "#8CC8FF", "#F4F1EA", "#8CC8FF"};
}

QString UiThemeManager::resolveChartColor(const std::optional<QString>& value, const QString& themeDefault) {
    // Colours that earlier versions and the themes themselves stored as defaults: a chart colour equal
    // to one of them was never the user's own choice, so it follows the current theme.
    static const QSet<QString> recognised = [] {
        QSet<QString> set;
        for (const char* c : {"#1A2234", "#5A6A84", "#2A8D4E", "#2B72B5", "#2A1E12", "#7D6A4A", "#2A6A38",
                              "#8B3A1E", "#F0EBE3", "#8799B3", "#7CC99A", "#7DD3DC"})
            set.insert(QString::fromLatin1(c).toUpper());
        // Each theme id has to be listed here. If one were left out, a stored default of that
        // theme would pass for the user's choice and stay after a switch of theme.
        for (const char* id : {"nv-light", "nv-parchment", "nv-contrast", "nv-dark"}) {
            const ChartColorDefaults d = getChartDefaults(QString::fromLatin1(id));
            for (const QString& c : {d.textColor, d.subPlanetColor, d.specialColor, d.planetLordColor,
                                     d.planetColor, d.highlightColor})
                set.insert(c.toUpper());
        }
        return set;
    }();
    // The null test must come first, as the others read the value. Case does not matter for the
    // known defaults: a stored "#0b4f8a" is found as "#0B4F8A" and gives way to themeDefault,
    // while "#123456" is kept.
    if (!value || value->trimmed().isEmpty() || *value == QLatin1String("#000000") ||
        recognised.contains(value->toUpper()))
        return themeDefault;
    // Returned just as it was stored; whether it names a colour is not checked here.
    return *value;
}

QBrush UiThemeManager::defaultChartInkBrush() {
    // Goes by the id of the current theme, so a theme given to applyTheme under an id of its own
    // gets the ink of the dark set.
    return QBrush(QColor(getChartDefaults(current().id).textColor));
}

QBrush UiThemeManager::defaultChartHighlightBrush() {
    return QBrush(QColor(getChartDefaults(current().id).highlightColor));
}

QColor UiThemeManager::buttonHoverTint(const ThemePalette& palette) {
    // addDerived uses the same mix for selected rows under the pointer, so change the 0.28 there
    // too if both are to stay alike.
    return ContrastMath::mix(palette.panelBackground, palette.accent, 0.28);
}

QColor UiThemeManager::selectedRowTint(const ThemePalette& palette) {
    return ContrastMath::mix(palette.panelBackground, palette.accent, 0.2);
}

ThemeEvents& UiThemeManager::events() {
    // Made on first use and kept for the whole process, so listeners can connect before the first
    // apply and hear of that one as well.
    static ThemeEvents e;
    return e;
}

// The id, not the display name, is what find, getChartDefaults and resolveChartColor compare, so a
// changed id has to be changed there too.
UiThemeDefinition UiThemeManager::createDarkTheme() {
    return makeTheme("nv-dark", "Night", ToolkitVariant::Dark,
                     {"#10151C", "#0A0E13", "#1A222D", "#243142", "#1A222D", "#243142", "#2F4058", "#7A8799",
                      "#4A586B", "#F4F1EA", "#DAD6CC", "#C0C7D2", "#C0C7D2", "#8CC8FF", "#6DB4F5", "#B2DAFF",
                      "#F2C14E", "#F2C14E", "#FF9E9E", "#7FD99B", "#D2A8EE", "#2A1550", "#153B1F"});
}

// getChartDefaults repeats four of these colours as literals (#1B1B1F, #4A4A54, #14602F and
// #0B4F8A). A change here does not reach it; the other themes have the same tie.
UiThemeDefinition UiThemeManager::createLightTheme() {
    return makeTheme("nv-light", "Day", ToolkitVariant::Light,
                     {"#FBF8F2", "#F3EEE3", "#FFFFFF", "#EFE8DA", "#FFFFFF", "#EFE8DA", "#E0D8CC", "#8C8576",
                      "#C9C2B2", "#1B1B1F", "#3B3B44", "#4A4A54", "#4A4A54", "#0B4F8A", "#083C69", "#2A6AA8",
                      "#7A4A00", "#7A4A00", "#9B1C1C", "#14602F", "#5B2E99", "#4A2A78", "#1A5C2C"});
}

// Shares the Light variant with the theme above, so requestedVariant() cannot tell the two apart;
// only the id does.
UiThemeDefinition UiThemeManager::createParchmentTheme() {
    return makeTheme("nv-parchment", "Parchment", ToolkitVariant::Light,
                     {"#EFE5CF", "#E4D8BC", "#FAF4E4", "#E0D2B2", "#FAF4E4", "#E0D2B2", "#CFC3A8", "#8A7650",
                      "#C4B38C", "#26190C", "#3A2A18", "#463619", "#463619", "#7A2E12", "#5E200A", "#9A4426",
                      "#5E4000", "#5E4000", "#8F1D1D", "#1A5028", "#53307F", "#3E2258", "#304818"});
}

// Counts as Dark for the toolkit, like Night, but has its own chart colours through its id.
UiThemeDefinition UiThemeManager::createHighContrastTheme() {
    return makeTheme("nv-contrast", "High contrast", ToolkitVariant::Dark,
                     {"#000000", "#000000", "#000000", "#1A1A1A", "#000000", "#2A2A2A", "#3A3A3A", "#FFFFFF",
                      "#B0B0B0", "#FFFFFF", "#FFFFFF", "#E0E0E0", "#E0E0E0", "#FFD400", "#FFE866", "#FFF0A0",
                      "#FFD400", "#FFD400", "#FF8A8A", "#4CFF8A", "#E0A8FF", "#2A1550", "#153B1F"});
}

} // namespace nv::ui
