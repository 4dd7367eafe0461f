/*
 * Builds the chart display page and binds its controls through one SettingsBinder to members of
 * HoroscopeSettings. The font and colour editors come from one function run twice, once over the
 * screen's set and once over the printed one; the set passed in decides both where the texts are
 * stored and whether the colours follow the theme. Widths travel upwards: a text box reports what
 * its text needs, its column's layout adds that up, and EvenColumns gives both columns the larger
 * result.
 */
#include "Views/Horoscope/Dialogs/Settings/DisplayChartsSettingsTab.h"

#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/Horoscope/HoroscopeSettingsViewModel.h"
#include "Views/Binding/Bind.h"
#include "Views/Binding/ThemeBind.h"
#include "Views/Controls/FlowLayout.h"
#include "Views/Horoscope/Dialogs/Settings/ColorSwatch.h"
#include "Views/Horoscope/Dialogs/Settings/SettingsBinder.h"
#include "Views/Horoscope/Dialogs/Settings/SettingsLayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace nv::ui {

namespace {

constexpr int chartsLabelWidth = 180;
// Narrower than the general label width, since two columns of editors stand side by side.
constexpr int editorLabelWidth = 110;

using Text = std::optional<QString>;
using Section = ColorFontSettings& (*)(HoroscopeSettings&);

// Picks the set out of whichever settings object is passed in and returns a reference, so that
// writes reach that object. The function's address also serves as a mark: colorFontEditors
// compares it to tell the screen column from the print column.
ColorFontSettings& displaySet(HoroscopeSettings& s) {
    return s.displayCharts.colorsAndFonts;
}
ColorFontSettings& printSet(HoroscopeSettings& s) {
    return s.printExport.colorsAndFonts;
}

/// A box never narrower than the text it holds (a font name, a colour), so that it reads whole.
class WholeTextBox : public QLineEdit {
public:
    explicit WholeTextBox(QWidget* parent)
        : QLineEdit(parent) {
        // The least width depends on the text, so each change has to tell the layout that the old
        // hint is stale. The layout request that follows is also what wakes EvenColumns.
        connect(this, &QLineEdit::textChanged, this, &QWidget::updateGeometry);
    }
    // Measures the text, or the placeholder while the box is empty, and adds the text margins and
    // side gaps. With text 80 wide, margins of 3 and gaps of 2 on each side, the inner width is 80
    // + 6 + 4 = 90, to which the style adds its frame. The line edit's own hint stays as the lower
    // limit, so a short text doesn't shrink the box.
    [[nodiscard]] QSize minimumSizeHint() const override {
        QSize hint = QLineEdit::minimumSizeHint();
        const QMargins margins = textMargins();
        QStyleOptionFrame option;
        initStyleOption(&option);
        const int inner = fontMetrics().horizontalAdvance(text().isEmpty() ? placeholderText() : text()) +
                          margins.left() + margins.right() + 2 * textSideGap;
        const QSize whole = style()->sizeFromContents(QStyle::CT_LineEdit, &option,
                                                      QSize(inner, hint.height()), this);
        hint.setWidth(std::max(hint.width(), whole.width()));
        return hint;
    }

private:
    // What a line box keeps between its text and its frame on each side.
    static constexpr int textSideGap = 2;
};

/// Gives two columns of editors the least width the wider of them needs, anew whenever either's texts
/// change, as the layout's even share would not respect it.
class EvenColumns : public QObject {
public:
    // The first column owns this object, so nobody needs to keep the pointer. The columns are held
    // as plain pointers, so the second must not be deleted while the first lives on.
    EvenColumns(QWidget* first, QWidget* second)
        : QObject(first)
        , m_columns{first, second} {
        for (QWidget* column : m_columns)
            column->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // A layout request reaches a column when something inside it changes its size needs; the
        // show event covers the first display.
        if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show) {
            int need = 0;
            // The hint comes from the column's layout and not from the minimum set below, so the
            // shared width can also shrink again when texts get shorter. With needs of 240 and
            // 300, both columns get 300.
            for (QWidget* column : m_columns)
                need = std::max(need, column->minimumSizeHint().width());
            for (QWidget* column : m_columns)
                if (column->minimumWidth() != need)
                    column->setMinimumWidth(need);
        }
        // The event is only watched: the column's own layout still has to receive it.
        return false;
    }

private:
    std::array<QWidget*, 2> m_columns;
};

QLineEdit* textBox(QWidget* parent, const QString& name) {
    auto* box = new WholeTextBox(parent);
    box->setObjectName(name);
    box->setFixedHeight(26);
    // minimumSizeHint counts these margins, so changing them here needs no change there.
    box->setTextMargins(3, 0, 3, 0);
    ThemeBind::text(box, QStringLiteral("NvFontSizeDense"), QString());
    return box;
}

/// One column of font and colour editors over `set`; `prefix` names its controls.
QWidget* colorFontEditors(QWidget* parent, SettingsBinder* binder, Section set, const QString& prefix) {
    // Both columns are built from the same table of rows, so their editors line up and a row added
    // to the table appears in both.
    auto* editors = new QWidget(parent);
    auto* grid = new QGridLayout(editors);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(8);
    grid->setColumnMinimumWidth(0, editorLabelWidth);
    grid->setColumnStretch(1, 1);
    using C = ColorFontSettings;
    using D = ChartColorDefaults;
    // What sets one row apart from the next: its text key, its name part, the member it edits,
    // whether it gets a swatch, and its theme colour. The fonts have no theme colour, and the line
    // colour shares the theme's text colour.
    const struct {
        const char* key;
        const char* name;
        Text C::*member;
        bool colour;
        QString D::*themeInk; // the screen colour a stored colour that follows the theme stands for
    } rows[] = {
        {"NvString.Settings.Field.FontName", "FontName", &C::fontName, false, nullptr},
        {"NvString.Settings.Field.EnglishFontName", "EnglishFontName", &C::englishFontName, false, nullptr},
        {"NvString.Settings.Field.TextColor", "TextColor", &C::textColor, true, &D::textColor},
        {"NvString.Settings.Field.SubPlanetColor", "SubPlanetColor", &C::subPlanetColor, true,
         &D::subPlanetColor},
        {"NvString.Settings.Field.SpecialColor", "SpecialColor", &C::specialColor, true, &D::specialColor},
        {"NvString.Settings.Field.PlanetLordColor", "PlanetLordColor", &C::planetLordColor, true,
         &D::planetLordColor},
        {"NvString.Settings.Field.PlanetColor", "PlanetColor", &C::planetColor, true, &D::planetColor},
        {"NvString.Settings.Field.LineColor", "LineColor", &C::lineColor, true, &D::textColor},
    };
    // Printed charts are drawn in the colours as stored; the screen's follow the theme.
    const bool screen = set == &displaySet;
    int row = 0;
    for (const auto& r : rows) {
        auto* label = new QLabel(editors);
        label->setWordWrap(true);
        label->setFixedWidth(editorLabelWidth);
        Bind::text(label, QLatin1String(r.key));
        ThemeBind::text(label, QStringLiteral("NvFontSizeDense"), QString());
        grid->addWidget(label, row, 0, Qt::AlignVCenter);

        const QString name = prefix + QLatin1String(r.name);
        QLineEdit* box = textBox(editors, name + QStringLiteral("TextBox"));
        if (r.colour) {
            box->setPlaceholderText(QStringLiteral("#RRGGBB"));
            auto* editor = new QWidget(editors);
            auto* line = new QHBoxLayout(editor);
            line->setContentsMargins(0, 0, 0, 0);
            line->setSpacing(4);
            // The box and its swatch share one grid cell, so the box moves from the column into
            // the small widget that holds both.
            box->setParent(editor);
            auto* swatch = new ColorSwatch(editor);
            swatch->setObjectName(name + QStringLiteral("Swatch"));
            // Every change of the text, typed or read from the settings, recolours the swatch.
            QObject::connect(box, &QLineEdit::textChanged, swatch, &ColorSwatch::setColorText);
            // The swatch has a fixed size, so the box takes the rest of the line.
            line->addWidget(box, 1);
            line->addWidget(swatch);
            grid->addWidget(editor, row, 1);
        } else {
            grid->addWidget(box, row, 1);
        }
        // Binding comes after the swatch is connected, so that a text the binder puts into the box
        // colours the swatch too. The member is copied out of the row because the table is gone
        // once this function returns, while the binder may still call the lambda.
        const auto member = r.member;
        // The return type is spelled out to give a reference; a deduced one would return a copy,
        // and writes would be lost. For the print column's line colour it yields
        // s.printExport.colorsAndFonts.lineColor.
        const auto bound = [set, member](HoroscopeSettings& s) -> Text& { return set(s).*member; };
        if (screen && r.themeInk) {
            const auto ink = r.themeInk;
            // The theme is looked up when the lambda is called rather than now, so the answer fits
            // the theme in use at that moment.
            binder->colourEdit(box, bound, [ink] {
                return UiThemeManager::getChartDefaults(UiThemeManager::current().id).*ink;
            });
        } else {
            binder->lineEdit(box, bound);
        }
        ++row;
    }
    return editors;
}

} // namespace

// The view model must not be null, as the list of chart styles is read during construction.
DisplayChartsSettingsTab::DisplayChartsSettingsTab(HoroscopeSettingsViewModel* viewModel, QWidget* parent)
    : QScrollArea(parent) {
    setObjectName(QStringLiteral("DisplayChartsSettingsTab"));
    QVBoxLayout* column = SettingsLayout::page(this);
    auto* binder = new SettingsBinder(viewModel, this);
    using D = DisplayChartSettings;
    const auto display = [](bool D::*field) {
        return SettingsBinder::member(&HoroscopeSettings::displayCharts, field);
    };
    // Makes and binds a tick box but leaves placing it to the caller, since the boxes go into a
    // grid, a vertical layout and a flow layout.
    const auto check = [&](QWidget* parentWidget, const char* key, const char* name, bool D::*field) {
        auto* box = new QCheckBox(parentWidget);
        box->setObjectName(QLatin1String(name));
        Bind::text(box, QLatin1String(key));
        binder->checkBox(box, display(field));
        return box;
    };

    QPushButton* reset = SettingsLayout::resetButton(column, "ResetDisplayButton",
                                                     QStringLiteral("NvString.Action.ResetDisplay"));
    connect(reset, &QPushButton::clicked, viewModel, &HoroscopeSettingsViewModel::resetDisplay);

    QGridLayout* general = SettingsLayout::fieldGrid(
        SettingsLayout::section(column, QStringLiteral("NvString.Settings.Section.GeneralDisplay")),
        chartsLabelWidth);
    SettingsLayout::label(general, 0, QStringLiteral("NvString.Settings.Field.DefaultChartStyle"));
    binder->comboIndex(SettingsLayout::comboBox(general, 0, "DefaultChartStyleComboBox"),
                       viewModel->chartStyles(),
                       SettingsBinder::member(&HoroscopeSettings::displayCharts, &D::defaultChartStyle));
    general->addWidget(check(widget(), "NvString.Settings.Field.BlackWhiteChartBackground",
                             "BlackWhiteChartBackgroundCheckBox", &D::useBlackAndWhiteChartBackground),
                       1, 0, 1, 2);

    QVBoxLayout* fonts = SettingsLayout::section(column, QStringLiteral("NvString.Settings.Section.FontsColors"));
    // Three columns: the editors in 0 and 2, and an empty one, 16 wide, between them. The
    // horizontal spacing is 0 so that this gap is the whole distance.
    auto* columns = new QGridLayout;
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setHorizontalSpacing(0);
    columns->setVerticalSpacing(8);
    columns->setColumnStretch(0, 1);
    columns->setColumnMinimumWidth(1, 16);
    columns->setColumnStretch(2, 1);
    fonts->addLayout(columns);
    // Puts a heading in row 0; `at` is the grid column, so the print heading goes to 2 and not 1.
    const auto head = [&](const char* key, int at) {
        auto* label = new QLabel(widget());
        Bind::text(label, QLatin1String(key));
        label->setAlignment(Qt::AlignHCenter);
        ThemeBind::text(label, QString(), QStringLiteral("NvTextMutedBrush"), 600);
        columns->addWidget(label, 0, at);
    };
    head("NvString.Settings.Column.Display", 0);
    head("NvString.Settings.Column.Print", 2);
    QWidget* displayEditors = colorFontEditors(widget(), binder, &displaySet, QStringLiteral("Display"));
    QWidget* printEditors = colorFontEditors(widget(), binder, &printSet, QStringLiteral("Print"));
    // Equal stretch alone would let the longer texts of one column widen it; both share the width evenly,
    // and neither is narrower than the wider one needs, so that no font name or colour is cut.
    for (QWidget* editors : {displayEditors, printEditors})
        editors->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // With the Ignored policy the layout disregards the columns' own width hints, so the minimum
    // width set by this object is what keeps them from being squeezed below their texts.
    new EvenColumns(displayEditors, printEditors);
    columns->addWidget(displayEditors, 1, 0);
    columns->addWidget(printEditors, 1, 2);

    QVBoxLayout* visibilitySection =
        SettingsLayout::section(column, QStringLiteral("NvString.Settings.Section.Visibility"));
    auto* visibility = new QVBoxLayout;
    visibility->setSpacing(10);
    visibilitySection->addLayout(visibility);
    visibility->addWidget(check(widget(), "NvString.Settings.Field.ShowArudhaPada", "ShowArudhaPadaCheckBox",
                                &D::showArudhaPada));
    // A layout of its own with tighter spacing, so the upagraha box and its bodies read as one
    // group among the others.
    auto* upagraha = new QVBoxLayout;
    upagraha->setSpacing(4);
    visibility->addLayout(upagraha);
    QCheckBox* showUpagraha =
        check(widget(), "NvString.Settings.Field.ShowUpagraha", "ShowUpagrahaCheckBox", &D::showUpagraha);
    upagraha->addWidget(showUpagraha);
    // The bodies sit in one widget so that the whole group can be shown or hidden at once; the
    // left margin of 24 sets them in under their box.
    auto* bodies = new QWidget(widget());
    bodies->setObjectName(QStringLiteral("UpagrahaBodies"));
    auto* flow = new FlowLayout(16, 4, bodies);
    flow->setContentsMargins(24, 0, 0, 0);
    // The first part is used in both the text key and the control's name, so it must match the
    // key's spelling.
    const std::pair<const char*, bool D::*> upagrahas[] = {
        {"Gulika", &D::showUpagrahaGulika},
        {"Mandi", &D::showUpagrahaMandi},
        {"Kodanda", &D::showUpagrahaKodanda},
        {"Yamaghantaka", &D::showUpagrahaYamaghantaka},
        {"Ardhaprahara", &D::showUpagrahaArdhaprahara},
        {"Mrityu", &D::showUpagrahaMrityu},
        {"Pari", &D::showUpagrahaPari},
        {"Kaala", &D::showUpagrahaKaala},
    };
    for (const auto& [body, field] : upagrahas) {
        // "Gulika" gives the key NvString.Body.Gulika and the name ShowUpagrahaGulikaCheckBox.
        // Both are kept in local variables because check receives bare pointers into them, which
        // must stay valid until it returns.
        const QByteArray key = QByteArray("NvString.Body.") + body;
        const QByteArray name = QByteArray("ShowUpagraha") + body + "CheckBox";
        flow->addWidget(check(bodies, key.constData(), name.constData(), field));
    }
    upagraha->addWidget(bodies);
    // Follows the box whether the user or a replaced working copy ticks it; the body ticks stay as they are.
    bodies->setVisible(showUpagraha->isChecked());
    // toggled is sent on a change of state alone, which is why the starting visibility is set
    // separately above.
    connect(showUpagraha, &QCheckBox::toggled, bodies, &QWidget::setVisible);
    visibility->addWidget(
        check(widget(), "NvString.Settings.Field.ShowLagnaHora", "ShowLagnaHoraCheckBox", &D::showLagnaHora));
    visibility->addWidget(check(widget(), "NvString.Settings.Field.ShowOuterPlanets",
                                "ShowOuterPlanetsCheckBox", &D::showOuterPlanets));
    visibility->addWidget(check(widget(), "NvString.Settings.Field.ShowBhavaDetailsMainGrid",
                                "ShowBhavaDetailsMainGridCheckBox", &D::showBhavaDetailsOnMainGrid));

    // Keeps the sections at the top when the page is taller than they are.
    column->addStretch(1);
    // Runs last, since it finds only the combo boxes that have been created by now.
    for (QComboBox* box : findChildren<QComboBox*>())
        SettingsLayout::fitPopupToRows(box);
}

} // namespace nv::ui
