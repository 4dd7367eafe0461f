#include "Views/Horoscope/Regions/HoroscopeDasaWidget.h"

#include "Converters/GridLength.h"
#include "Converters/ValueConverters.h"
#include "Services/Localization/LocalizedDateFormatter.h"
#include "Services/Ui/AppIcons.h"
#include "Services/Ui/LayoutConstants.h"
#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/Horoscope/DasaInstanceViewModel.h"
#include "ViewModels/Kit/AsyncCommand.h"
#include "ViewModels/Kit/Command.h"
#include "Views/Binding/Bind.h"
#include "Views/Binding/StyleClasses.h"
#include "Views/Binding/ThemeBind.h"
#include "Views/Controls/ColumnScrollArea.h"
#include "Views/Controls/ElidedLabel.h"
#include "Views/Controls/NumericStepper.h"
#include "Views/Horoscope/Regions/DasaProgressBar.h"

#include <QGraphicsOpacityEffect>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

#include <functional>

namespace nv::ui {

namespace {

constexpr int nameColumnMinimum = 68;

/// A label that has its widget measure the name column again once it has taken a new font: rows are
/// built before their window's sheet and font reach them, and their first measure would hold the column.
class NameLabel : public QLabel {
public:
    explicit NameLabel(std::function<void()> fontChanged)
        : m_fontChanged(std::move(fontChanged)) {}

protected:
    void changeEvent(QEvent* event) override {
        QLabel::changeEvent(event);
        if (event->type() == QEvent::FontChange && m_fontChanged)
            m_fontChanged();
    }

private:
    std::function<void()> m_fontChanged;
};

// Rows outlive theme changes (the KP tab builds its dasa once), so their colours follow every theme apply.
QLabel* dense(const QString& text, bool muted, QLabel* label = nullptr) {
    if (!label)
        label = new QLabel;
    label->setText(text);
    StyleClasses::set(label, {QStringLiteral("denseText")});
    if (muted)
        ThemeBind::text(label, {}, QStringLiteral("NvTextMutedBrush"));
    return label;
}

} // namespace

/// A row's fill, taken from the theme at every paint: a palette set by hand is put back by the
/// application style sheet's repolish, so it would keep the theme the row was built in.
class DasaRowFill : public QFrame {
public:
    explicit DasaRowFill(bool active)
        : m_active(active) {
        // Cleared before each paint: the row's opacity effect would otherwise take in what lies behind.
        setAutoFillBackground(true);
        QPalette clear = palette();
        clear.setBrush(QPalette::Window, Qt::transparent);
        setPalette(clear);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter(this).fillRect(rect(), ValueConverters::boolToAccentBackground(m_active));
        QFrame::paintEvent(event);
    }

private:
    bool m_active;
};

/// One row: a flat button over the name, start and end of a period, drilled by a click.
class DasaRowButton : public QPushButton {
public:
    DasaRowButton(const DasaGridRow& row, std::function<void()> nameFontChanged)
        : m_row(row) {
        StyleClasses::set(this, {QStringLiteral("rowButton")});
        setFlat(true);
        // Flat and bare by a rule of the window's on this name: a sheet of its own restyled the row, labels
        // and all, again at each theme switch.
        setObjectName(QStringLiteral("DasaRow"));
        setEnabled(row.canDrill());
        setContextMenuPolicy(Qt::CustomContextMenu);

        auto* outer = new QVBoxLayout(this);
        outer->setContentsMargins(0, 0, 0, 0);
        m_content = new DasaRowFill(row.isActive());
        m_opacity = new QGraphicsOpacityEffect(m_content);
        m_opacity->setOpacity(row.rowOpacity());
        m_content->setGraphicsEffect(m_opacity);
        m_content->setAttribute(Qt::WA_TransparentForMouseEvents);
        outer->addWidget(m_content);

        auto* padding = new QVBoxLayout(m_content);
        padding->setContentsMargins(12, 0, 12, 0);
        m_grid = new QGridLayout;
        m_grid->setContentsMargins(0, 4, 0, 4);
        m_grid->setHorizontalSpacing(10);
        m_grid->setVerticalSpacing(0);
        padding->addLayout(m_grid);

        m_name = dense(row.name, false, new NameLabel(std::move(nameFontChanged)));
        ThemeBind::text(m_name, {}, {}, 600);
        m_grid->addWidget(m_name, 0, 0);
        m_start = dense(LocalizedDateFormatter::formatShortDate(row.date), true);
        m_start->setContentsMargins(4, 0, 0, 0);
        m_grid->addWidget(m_start, 0, 1);
        m_end = dense(LocalizedDateFormatter::formatShortDate(row.endDate()), true);
        m_end->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_grid->addWidget(m_end, 0, 2);
        m_grid->setColumnStretch(1, 1);
        if (row.isActive()) {
            m_bar = new DasaProgressBar(row.progressFraction(), row.preBirthFraction());
            m_bar->setContentsMargins(0, 3, 0, 0);
            m_grid->addWidget(m_bar, 1, 0, 1, 3);
        }
    }

    /// Whether `row` can be shown in this button: the running period's fill and bar stay where they are.
    [[nodiscard]] bool fits(const DasaGridRow& row) const { return row.isActive() == m_row.isActive(); }
    /// Shows `row` in the labels already laid out (a new language, the same periods of a new answer).
    void show(const DasaGridRow& row) {
        m_row = row;
        setEnabled(row.canDrill());
        m_opacity->setOpacity(row.rowOpacity());
        m_name->setText(row.name);
        m_start->setText(LocalizedDateFormatter::formatShortDate(row.date));
        m_end->setText(LocalizedDateFormatter::formatShortDate(row.endDate()));
        if (m_bar)
            m_bar->setFractions(row.progressFraction(), row.preBirthFraction());
    }

    [[nodiscard]] const DasaGridRow& row() const { return m_row; }
    [[nodiscard]] QWidget* bar() const { return m_bar; }
    [[nodiscard]] int nameWidth() const { return m_name->sizeHint().width(); }
    void setNameWidth(int width) { m_grid->setColumnMinimumWidth(0, width); }
    /// The width the row's texts take whole, with or without the End column.
    [[nodiscard]] int neededWidth(bool withEnd) const {
        // The closing row (no name) gives way to the End column.
        if (withEnd && m_row.name.isEmpty())
            return 0;
        const int spacing = m_grid->horizontalSpacing();
        const QMargins padding = m_content->layout()->contentsMargins();
        const int width = padding.left() + padding.right() +
                          std::max(m_grid->columnMinimumWidth(0), nameWidth()) + spacing +
                          m_start->sizeHint().width();
        // The running row's bar spans the End column, so the grid keeps its spacing even without it.
        return width + (withEnd ? spacing + m_end->sizeHint().width() : m_bar ? spacing : 0);
    }

    /// `width` is the widget's, or past the threshold when the End column shows.
    void applyWidth(int width, int threshold) {
        const bool wide = ValueConverters::greaterThan(double(width), threshold);
        m_end->setVisible(wide);
        const GridLength end = ValueConverters::widthToGridLength(double(width), threshold);
        m_grid->setColumnStretch(2, end.unit == GridLength::Unit::Star ? 1 : 0);
        setVisible(ValueConverters::boundaryRowVisibility({m_row.name, double(width)}, threshold));
    }

    QSize sizeHint() const override { return m_content->sizeHint(); }
    QSize minimumSizeHint() const override { return m_content->minimumSizeHint(); }

private:
    DasaGridRow m_row;
    QFrame* m_content = nullptr;
    QGraphicsOpacityEffect* m_opacity = nullptr;
    QGridLayout* m_grid = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_start = nullptr;
    QLabel* m_end = nullptr;
    DasaProgressBar* m_bar = nullptr;
};

/// The rows' host, whose least width is the rows' without their End column: that column gives way
/// before a date is cut, so it never holds the widget wider.
class DasaRowsHost : public QWidget {
public:
    explicit DasaRowsHost(const QList<DasaRowButton*>& rows)
        : m_rows(rows) {}

    [[nodiscard]] int neededWidth(bool withEnd) const {
        int width = 0;
        for (const DasaRowButton* row : m_rows)
            width = std::max(width, row->neededWidth(withEnd));
        return width;
    }

    QSize minimumSizeHint() const override {
        return {neededWidth(false), QWidget::minimumSizeHint().height()};
    }

private:
    const QList<DasaRowButton*>& m_rows;
};

HoroscopeDasaWidget::HoroscopeDasaWidget(QWidget* parent)
    : WidgetFrame(parent)
    , m_threshold(LayoutConstants::dasaWidthThreshold()) {
    m_head = addHeadBand();
    m_back = new QPushButton;
    Bind::text(m_back, QStringLiteral("NvString.Main.Dasa.Back"));
    m_back->setObjectName(QStringLiteral("DasaBack")); // its narrower padding is a rule of the window's
    m_head.row->addWidget(m_back);
    m_settings = new QToolButton;
    m_settings->setText(QStringLiteral("⚙"));
    m_settings->setStyleSheet(QStringLiteral("padding: 2px 6px;"));
    m_settings->setPopupMode(QToolButton::InstantPopup);
    Bind::toolTip(m_settings, QStringLiteral("NvString.Kp.Dasa.Settings"));
    m_head.row->addWidget(m_settings);
    m_settings->hide();
    m_back->hide();

    m_header = new QWidget;
    m_headerGrid = new QGridLayout(m_header);
    m_headerGrid->setContentsMargins(12, 4, 12, 2);
    // At least 28 high, taller where a larger text size needs it.
    m_headerGrid->setRowMinimumHeight(0, 22);
    m_headerGrid->setHorizontalSpacing(10);
    const auto headerText = [](const char* key, QLabel* label) {
        StyleClasses::set(label, {QStringLiteral("tableHeader")});
        Bind::text(label, QString::fromLatin1(key));
        return label;
    };
    m_nameHeader = headerText("NvString.Main.Dasa.Header", new NameLabel([this] { fitNameColumn(false); }));
    m_headerGrid->addWidget(m_nameHeader, 0, 0);
    QLabel* start = headerText("NvString.Main.Dasa.Start", new QLabel);
    start->setContentsMargins(4, 0, 0, 0);
    m_headerGrid->addWidget(start, 0, 1);
    m_endHeader = headerText("NvString.Main.Dasa.End", new QLabel);
    m_endHeader->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_headerGrid->addWidget(m_endHeader, 0, 2);
    m_headerGrid->setColumnStretch(1, 1);
    m_headerGrid->setColumnMinimumWidth(0, nameColumnMinimum);
    column()->addWidget(m_header);

    // As wide as the rows it holds and the scroll bar beside them, so a slot never cuts their dates.
    auto* scroll = new ColumnScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_rowsArea = scroll;
    m_rowsHost = new DasaRowsHost(m_rowButtons);
    m_rowsHost->setAutoFillBackground(false);
    m_rows = new QVBoxLayout(m_rowsHost);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(0);
    m_rows->addStretch(1);
    scroll->setWidget(m_rowsHost);
    scroll->viewport()->setAutoFillBackground(false);
    column()->addWidget(scroll, 1);
    column()->addSpacing(4);
    // Whether the End column fits is known once the rows' area has its width.
    scroll->viewport()->installEventFilter(this);
    applyWidth();
}

void HoroscopeDasaWidget::setViewModel(DasaInstanceViewModel* model) {
    m_model = model;
    if (!model)
        return;
    Bind::watch(model, "dasaPath", this, [this] {
        m_head.label->setText(m_model->dasaPath());
        m_head.label->setToolTip(m_model->dasaPath());
    });
    Bind::command(m_back, model->backDasaCommand());
    Bind::watch(model, "canNavigateBackDasa", this, [this] {
        m_back->setVisible(m_model->canNavigateBackDasa());
        for (QAction* entry : m_backEntries)
            entry->setEnabled(m_model->canNavigateBackDasa());
    });
    m_settings->setVisible(model->isFixedVimsottari());
    if (model->isFixedVimsottari()) {
        auto* flyout = new QMenu(m_settings);
        auto* panel = new QWidget;
        auto* grid = new QGridLayout(panel);
        grid->setHorizontalSpacing(8);
        grid->setVerticalSpacing(8);
        const auto stepper = [&](int row, const char* key, const char* min, const char* max, const char* step,
                                 const char* format, double value, auto setter, auto notify) {
            auto* label = new QLabel;
            Bind::text(label, QString::fromLatin1(key));
            grid->addWidget(label, row, 0, Qt::AlignVCenter);
            auto* field = new NumericStepper;
            field->setMinimum(*Decimal::parse(QString::fromLatin1(min)));
            field->setMaximum(*Decimal::parse(QString::fromLatin1(max)));
            field->setIncrement(*Decimal::parse(QString::fromLatin1(step)));
            field->setFormatString(QString::fromLatin1(format));
            field->setValue(Decimal::parse(QString::number(value, 'g', 17)));
            grid->addWidget(field, row, 1);
            connect(field, &NumericStepper::valueChanged, this, [this, field, setter] {
                if (m_model && field->value())
                    (m_model.data()->*setter)(field->value()->toDouble());
            });
            connect(m_model.data(), notify, field, [this, field, row] {
                const double v = row == 0 ? m_model->daysPerYear() : m_model->totalYears();
                if (!field->value() || field->value()->toDouble() != v)
                    field->setValue(Decimal::parse(QString::number(v, 'g', 17)));
            });
        };
        stepper(0, "NvString.Kp.Dasa.DaysPerYear", "300", "400", "0.25", "0.####", model->daysPerYear(),
                &DasaInstanceViewModel::setDaysPerYear, &DasaInstanceViewModel::daysPerYearChanged);
        stepper(1, "NvString.Kp.Dasa.TotalYears", "1", "1000", "1", "0.##", model->totalYears(),
                &DasaInstanceViewModel::setTotalYears, &DasaInstanceViewModel::totalYearsChanged);
        auto* action = new QWidgetAction(flyout);
        action->setDefaultWidget(panel);
        flyout->addAction(action);
        m_settings->setMenu(flyout);
    }
    offerWidgetMenu([this] { buildMenu(); });
    connect(model, &DasaInstanceViewModel::dasaRowsChanged, this, &HoroscopeDasaWidget::rebuildRows);
    rebuildRows();
}

void HoroscopeDasaWidget::addModeEntries(QMenu* menu, QList<QAction*>& modeEntries) {
    const struct {
        const char* key;
        Command* command;
        bool (DasaInstanceViewModel::*flag)() const;
    } modes[] = {{"NvString.Main.Dasa.Vimsottari", m_model->selectVimsottariDasaCommand(),
                  &DasaInstanceViewModel::isVimsottariDasa},
                 {"NvString.Main.Dasa.Yogini", m_model->selectYoginiDasaCommand(),
                  &DasaInstanceViewModel::isYoginiDasa},
                 {"NvString.Tab.Naarayana", m_model->selectNaarayanaDasaCommand(),
                  &DasaInstanceViewModel::isNaarayanaDasa}};
    for (const auto& mode : modes) {
        QAction* entry = menu->addAction(QString());
        Bind::text(entry, QString::fromLatin1(mode.key));
        Bind::command(entry, mode.command);
        const auto flag = mode.flag;
        const auto showTick = [this, entry, flag] {
            entry->setIcon(m_model && (m_model.data()->*flag)() ? QIcon(AppIcons::tick()) : QIcon());
        };
        Bind::watch(m_model, "selectedDasaMode", entry, showTick);
        connect(&UiThemeManager::events(), &ThemeEvents::themeApplied, entry, showTick);
        modeEntries << entry;
    }
}

void HoroscopeDasaWidget::buildMenu() {
    QMenu* menu = widgetMenu();
    const bool modes = m_model->showModeOptions();
    if (modes) {
        addModeEntries(menu, m_modeEntries);
        menu->addSeparator();
        QMenu* seed = menu->addMenu(QString());
        Bind::localized(seed->menuAction(), "text", QStringLiteral("NvString.Main.Dasa.Seed"));
        for (const auto& [key, code] :
             {std::pair{"NvString.Main.Field.Moon", "Mo"}, std::pair{"NvString.Main.Field.Sun", "Su"},
              std::pair{"NvString.Main.Field.Ascendant", "Lg"}}) {
            QAction* entry = seed->addAction(QString());
            Bind::text(entry, QString::fromLatin1(key));
            Bind::command(entry, m_model->setVimsottariSeedCommand(), QString::fromLatin1(code));
        }
    }
    QMenu* year = menu->addMenu(QString());
    Bind::localized(year->menuAction(), "text", QStringLiteral("NvString.Main.Dasa.YearLength"));
    for (const auto& [key, days] : {std::pair{"NvString.Main.Dasa.YearStandard", 365.2425},
                                    std::pair{"NvString.Main.Dasa.Year360", 360.0}}) {
        QAction* entry = year->addAction(QString());
        Bind::text(entry, QString::fromLatin1(key));
        Bind::command(entry, m_model->setDasaYearLengthCommand(), days);
    }
    menu->addSeparator();
    QAction* back = menu->addAction(QString());
    Bind::text(back, QStringLiteral("NvString.Main.Dasa.Back"));
    Bind::command(back, m_model->backDasaCommand());
    QAction* reset = menu->addAction(QString());
    Bind::text(reset, QStringLiteral("NvString.Kp.Dasa.Reset"));
    Bind::command(reset, m_model->resetDasaCommand());
    m_backEntries = {back, reset};
    for (QAction* entry : m_backEntries)
        entry->setEnabled(m_model->canNavigateBackDasa());
    addCopyEntry(m_model->copyDasaGridCommand());
}

QMenu* HoroscopeDasaWidget::rowMenu(int index) {
    DasaRowButton* button = m_rowButtons.value(index);
    if (!button || !m_model)
        return nullptr;
    auto* menu = new QMenu(button);
    const QVariant row = QVariant::fromValue(button->row());
    QAction* tathKala = menu->addAction(QString());
    Bind::text(tathKala, QStringLiteral("NvString.Main.Context.SetThisTimeAsTathKala"));
    Bind::command(tathKala, m_model->setDasaTimeAsTathKalaCommand(), row);
    QAction* entryChart = menu->addAction(QString());
    Bind::text(entryChart, QStringLiteral("NvString.Main.Context.EntryChart"));
    Bind::command(entryChart, m_model->showDasaEntryChartCommand(), row);
    menu->addSeparator();
    if (m_model->showModeOptions()) {
        QList<QAction*> modes;
        addModeEntries(menu, modes);
    }
    menu->addSeparator();
    QAction* copy = menu->addAction(QString());
    Bind::text(copy, QStringLiteral("NvString.Main.Context.CopyToClipboard"));
    Bind::command(copy, m_model->copyDasaGridCommand());
    return menu;
}

void HoroscopeDasaWidget::rebuildRows() {
    const QList<DasaGridRow> rows = m_model ? m_model->dasaDisplayRows() : QList<DasaGridRow>();
    // The same periods in another language, or a new answer with as many rows of the same kinds, take
    // their places in the rows laid out: building them again costs a second layout wave.
    const bool sameShape =
        !rows.isEmpty() && rows.size() == m_rowButtons.size() &&
        std::equal(rows.begin(), rows.end(), m_rowButtons.begin(),
                   [](const DasaGridRow& row, const DasaRowButton* button) { return button->fits(row); });
    if (sameShape) {
        for (int i = 0; i < rows.size(); ++i)
            m_rowButtons.at(i)->show(rows.at(i));
    } else {
        for (DasaRowButton* button : m_rowButtons)
            button->deleteLater();
        for (DasaRowButton* button : m_rowButtons)
            m_rows->removeWidget(button);
        m_rowButtons.clear();
        if (!m_model)
            return;
        // Rows measure once they are all there.
        const QScopedValueRollback building(m_buildingRows, true);
        for (int i = 0; i < rows.size(); ++i) {
            auto* button = new DasaRowButton(rows.at(i), [this] { fitNameColumn(false); });
            connect(button, &QPushButton::clicked, this, [this, button] {
                if (m_model && button->row().period)
                    m_model->drillIntoDasaCommand()->execute(QVariant::fromValue(*button->row().period));
            });
            connect(button, &QWidget::customContextMenuRequested, this, [this, button, i](const QPoint& at) {
                if (QMenu* menu = rowMenu(i)) {
                    menu->setAttribute(Qt::WA_DeleteOnClose);
                    menu->popup(button->mapToGlobal(at));
                }
            });
            m_rows->insertWidget(i, button);
            m_rowButtons << button;
        }
    }
    fitNameColumn(!sameShape);
    applyWidth();
}

void HoroscopeDasaWidget::fitNameColumn(bool newRows) {
    if (m_buildingRows || !m_nameHeader)
        return;
    // The name column is one width in the header and every row. Without rows the header's grid holds its
    // own label whole, so its text is measured there only, once, and not at each font it passes through.
    int nameWidth = nameColumnMinimum;
    if (!m_rowButtons.isEmpty())
        nameWidth = std::max(nameWidth, m_nameHeader->sizeHint().width());
    for (DasaRowButton* button : m_rowButtons)
        nameWidth = std::max(nameWidth, button->nameWidth());
    if (nameWidth == m_nameWidth && !newRows)
        return;
    m_nameWidth = nameWidth;
    m_headerGrid->setColumnMinimumWidth(0, nameWidth);
    for (DasaRowButton* button : m_rowButtons)
        button->setNameWidth(nameWidth);
}

bool HoroscopeDasaWidget::showsEndColumn() const {
    // Past the threshold, and only where the rows' area holds the end dates whole.
    return ValueConverters::greaterThan(double(width()), m_threshold) &&
           m_rowsArea->viewport()->width() >= static_cast<const DasaRowsHost*>(m_rowsHost)->neededWidth(true);
}

bool HoroscopeDasaWidget::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_rowsArea->viewport() && event->type() == QEvent::Resize)
        applyWidth();
    return WidgetFrame::eventFilter(watched, event);
}

QList<QPushButton*> HoroscopeDasaWidget::rowButtons() const {
    QList<QPushButton*> buttons;
    for (DasaRowButton* button : m_rowButtons)
        buttons << button;
    return buttons;
}

void HoroscopeDasaWidget::resizeEvent(QResizeEvent* event) {
    WidgetFrame::resizeEvent(event);
    applyWidth();
}

void HoroscopeDasaWidget::applyWidth() {
    // The closing row and the End column follow the same test, made with the rows' room in mind.
    const bool wide = showsEndColumn();
    const int w = wide ? std::max(width(), m_threshold + 1) : std::min(width(), m_threshold);
    m_endHeader->setVisible(wide);
    m_headerGrid->setColumnStretch(
        2, ValueConverters::widthToGridLength(double(w), m_threshold).unit == GridLength::Unit::Star ? 1 : 0);
    for (DasaRowButton* button : m_rowButtons)
        button->applyWidth(w, m_threshold);
}

} // namespace nv::ui
