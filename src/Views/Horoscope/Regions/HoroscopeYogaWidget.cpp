#include "Views/Horoscope/Regions/HoroscopeYogaWidget.h"

#include "ViewModels/Horoscope/YogaInstanceViewModel.h"
#include "Views/Binding/StyleClasses.h"
#include "Views/Binding/ThemeBind.h"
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
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setWordWrap(false);
    m_list->setTextElideMode(Qt::ElideRight);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_list->setFrameShape(QFrame::NoFrame);
    ThemeBind::onEveryTheme(m_list, [this] {
        const QString primary = ThemeBind::colorText(QStringLiteral("NvTextPrimaryBrush"));
        const QString selected = ThemeBind::colorText(QStringLiteral("NvSelectedRowBrush"));
        m_list->setStyleSheet(
            QStringLiteral("QListView { background: #00FFFFFF; border: 0; padding: 4px 8px; }"
                           "QListView::item { padding: 5px 8px; margin: 1px 0; border-radius: 4px; color: %1; }"
                           "QListView::item:selected, QListView::item:selected:hover,"
                           " QListView::item:selected:active { background: %2; color: %1; }")
                .arg(primary, selected));
    });
    column()->addWidget(m_list, 1);
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { takeSelection(); });

    // The band has the head band's look; its text wraps and reads whole, the band as tall as it needs.
    auto* band = new QFrame;
    band->setObjectName(QStringLiteral("YogaDetailBand"));
    StyleClasses::set(band, {QStringLiteral("panelHead")});
    auto* bandLayout = new QHBoxLayout(band);
    bandLayout->setContentsMargins(0, 0, 0, 0);
    auto* detail = new ElidedLabel;
    detail->setObjectName(QStringLiteral("YogaDetail"));
    StyleClasses::set(detail, {QStringLiteral("denseText")});
    detail->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    detail->setWrapsBeforeEliding(true);
    m_detail = detail;
    bandLayout->addWidget(m_detail);
    ThemeBind::onEveryTheme(band, [band] {
        // Along the top edge only, with the frame's rounded bottom corners.
        band->setStyleSheet(QStringLiteral("QFrame#YogaDetailBand { border: 0; border-top: 1px solid %1;"
                                           " border-radius: 0; border-bottom-left-radius: 7px;"
                                           " border-bottom-right-radius: 7px; }")
                                .arg(ThemeBind::colorText(QStringLiteral("NvSubtleBorderBrush"))));
    });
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
    m_names->setStringList(names);
    m_showing = false;
    showSelection();
}

void HoroscopeYogaWidget::showSelection() {
    if (!m_viewModel)
        return;
    const QList<YogaSummaryRow>& rows = m_viewModel->yogaRows();
    const std::optional<YogaSummaryRow>& selected = m_viewModel->selectedYoga();
    const qsizetype row = selected ? rows.indexOf(*selected) : -1;
    m_showing = true;
    if (row < 0)
        m_list->selectionModel()->clearSelection();
    else
        m_list->selectionModel()->setCurrentIndex(m_names->index(int(row)),
                                                  QItemSelectionModel::ClearAndSelect);
    m_showing = false;
    m_detail->setText(m_viewModel->selectedYogaDetail());
}

void HoroscopeYogaWidget::takeSelection() {
    if (m_showing || !m_viewModel)
        return;
    const QModelIndexList chosen = m_list->selectionModel()->selectedIndexes();
    const QList<YogaSummaryRow>& rows = m_viewModel->yogaRows();
    if (chosen.isEmpty() || chosen.first().row() >= rows.size())
        m_viewModel->setSelectedYoga(std::nullopt);
    else
        m_viewModel->setSelectedYoga(rows.at(chosen.first().row()));
}

} // namespace nv::ui
