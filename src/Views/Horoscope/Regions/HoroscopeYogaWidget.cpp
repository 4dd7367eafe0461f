/*
 * Lists yogas by name and shows the selected one's detail in a band below. Selection runs both
 * ways: a click goes through takeSelection to the view model, and the view model's signals come
 * back through showRows and showSelection to the list and the band. The m_showing flag breaks the
 * circle, as selecting a row from code raises the same signal as a click. Rows are matched by
 * position, so the name list must keep the order of yogaRows.
 */
#include "Views/Horoscope/Regions/HoroscopeYogaWidget.h"

#include "Controls/Dashboard/MeasuredItemDelegate.h"
#include "ViewModels/Horoscope/YogaInstanceViewModel.h"
#include "Views/Binding/StyleClasses.h"
#include "Views/Controls/ElidedLabel.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QStringListModel>
#include <QVBoxLayout>

namespace nv::ui {

HoroscopeYogaWidget::HoroscopeYogaWidget(QWidget* parent)
    : WidgetFrame(parent) {
    setObjectName(QStringLiteral("HoroscopeYogaWidget"));
    addHeadBand(QStringLiteral("NvString.Main.Section.Yoga"));

    m_names = new QStringListModel(this);
    m_list = new QListView;
    m_list->setObjectName(QStringLiteral("YogaList"));
    StyleClasses::set(m_list, {QStringLiteral("denseText")});
    m_list->setModel(m_names);
    // The list's size hints measure every name, and the dashboard's layout passes ask for them many times.
    MeasuredItemDelegate::install(m_list);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setWordWrap(false);
    m_list->setTextElideMode(Qt::ElideRight);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_list->setFrameShape(QFrame::NoFrame);
    // Its rows' looks and the band's top edge are rules of the window's (YogaList, YogaDetailBand): sheets of
    // their own were set again, and restyled the rows, at every theme switch.
    column()->addWidget(m_list, 1);
    // Connected only after setModel, because setting a model gives the view a new selection model
    // and a connection to the earlier one would hear nothing.
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { takeSelection(); });

    // The band has the head band's look; its text wraps and reads whole, the band as tall as it needs.
    auto* band = new QFrame;
    band->setObjectName(QStringLiteral("YogaDetailBand"));
    StyleClasses::set(band, {QStringLiteral("panelHead")});
    auto* bandLayout = new QHBoxLayout(band);
    bandLayout->setContentsMargins(0, 0, 0, 0);
    // Held under its own type until the wrapping is set, since m_detail is a plain QLabel pointer
    // and does not offer that call.
    auto* detail = new ElidedLabel;
    detail->setObjectName(QStringLiteral("YogaDetail"));
    StyleClasses::set(detail, {QStringLiteral("denseText")});
    detail->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    detail->setWrapsBeforeEliding(true);
    m_detail = detail;
    bandLayout->addWidget(m_detail);
    column()->addWidget(band);
}

void HoroscopeYogaWidget::setViewModel(YogaInstanceViewModel* viewModel) {
    delete m_binding;
    m_binding = nullptr;
    m_viewModel = viewModel;
    if (!viewModel) {
        m_showing = true;
        m_names->setStringList({});
        m_showing = false;
        m_detail->clear();
        return;
    }
    m_binding = new QObject(this);
    connect(viewModel, &YogaInstanceViewModel::yogaRowsChanged, m_binding, [this] { showRows(); });
    connect(viewModel, &YogaInstanceViewModel::selectedYogaChanged, m_binding, [this] { showSelection(); });
    showRows();
}

YogaInstanceViewModel* HoroscopeYogaWidget::viewModel() const {
    return m_viewModel;
}

void HoroscopeYogaWidget::showRows() {
    if (!m_viewModel)
        return;
    QStringList names;
    for (const YogaSummaryRow& row : m_viewModel->yogaRows())
        names.append(row.name.value_or(QString()));
    m_showing = true;
    // A new string list resets the list's model and drops its selection, while the view model
    // still has its own. So showSelection must follow to mark the row again.
    m_names->setStringList(names);
    m_showing = false;
    showSelection();
}

void HoroscopeYogaWidget::showSelection() {
    if (!m_viewModel)
        return;
    const QList<YogaSummaryRow>& rows = m_viewModel->yogaRows();
    const std::optional<YogaSummaryRow>& selected = m_viewModel->selectedYoga();
    // Finds the first row equal to the selected one: if that is the third, row is 2. No selection,
    // or one that is not among the rows, gives -1 and clears the list's selection.
    const qsizetype row = selected ? rows.indexOf(*selected) : -1;
    m_showing = true;
    if (row < 0)
        m_list->selectionModel()->clearSelection();
    else
        m_list->selectionModel()->setCurrentIndex(m_names->index(int(row)),
                                                  QItemSelectionModel::ClearAndSelect);
    m_showing = false;
    // The band takes its text from the view model, not from the row found above, so it is set even
    // when no row matches.
    m_detail->setText(m_viewModel->selectedYogaDetail());
}

void HoroscopeYogaWidget::takeSelection() {
    if (m_showing || !m_viewModel)
        return;
    const QModelIndexList chosen = m_list->selectionModel()->selectedIndexes();
    const QList<YogaSummaryRow>& rows = m_viewModel->yogaRows();
    // The list may still hold more names than the view model has rows: row 5 chosen with only 4
    // rows left counts as no selection instead of reading past the end. The band is not touched
    // here; showSelection fills it when selectedYogaChanged arrives.
    if (chosen.isEmpty() || chosen.first().row() >= rows.size())
        m_viewModel->setSelectedYoga(std::nullopt);
    else
        m_viewModel->setSelectedYoga(rows.at(chosen.first().row()));
}

} // namespace nv::ui
