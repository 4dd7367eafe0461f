/*
 * Answers a header's requests for section sizes from a cache, asking the plain header only when no
 * kept measure fits. Sizing fills and reads m_measured, and event empties it when texts may
 * measure differently. The key holds no section index, so sections with equal headings share one
 * measure.
 */
#include "Controls/Dashboard/MeasuredHeaderView.h"

#include <QEvent>
#include <QIcon>
#include <QStyleOptionHeader>
#include <QTableView>

namespace nv::ui {

MeasuredHeaderView::MeasuredHeaderView(Qt::Orientation orientation, QWidget* parent)
    : QHeaderView(orientation, parent) {}

void MeasuredHeaderView::install(QTableView* table) {
    // What the table sets on the headers it makes for itself.
    auto* horizontal = new MeasuredHeaderView(Qt::Horizontal, table);
    horizontal->setSectionsClickable(true);
    horizontal->setHighlightSections(true);
    // Replaces the header the table has, so filters and connections on the header, such as
    // registerTable makes, must come after install.
    table->setHorizontalHeader(horizontal);
    auto* vertical = new MeasuredHeaderView(Qt::Vertical, table);
    vertical->setSectionsClickable(true);
    vertical->setHighlightSections(true);
    table->setVerticalHeader(vertical);
}

QSize MeasuredHeaderView::sectionSizeFromContents(int logicalIndex) const {
    const QAbstractItemModel* rows = model();
    // Polished first, as the plain measure is: a polish that changes the font drops the measures.
    ensurePolished();
    // The key holds neither hint nor icon, so a kept size could be wrong for these sections.
    if (!rows || rows->headerData(logicalIndex, orientation(), Qt::SizeHintRole).isValid() ||
        !rows->headerData(logicalIndex, orientation(), Qt::DecorationRole).isNull())
        return QHeaderView::sectionSizeFromContents(logicalIndex);
    QStyleOptionHeader option;
    initStyleOption(&option);
    const QVariant font = rows->headerData(logicalIndex, orientation(), Qt::FontRole);
    Heading heading{rows->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString(),
                    font.isValid() && font.canConvert<QFont>() ? qvariant_cast<QFont>(font) : this->font(),
                    int(option.state), isSortIndicatorShown()};
    const auto known = m_measured.constFind(heading);
    if (known != m_measured.cend())
        return *known;
    const QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
    // Numbered rows of a long table would otherwise keep a measure per number.
    if (m_measured.size() >= 256)
        m_measured.clear();
    // The insert that finds 256 entries leaves just this one; heading is moved from here.
    m_measured.insert(std::move(heading), size);
    return size;
}

// MeasuredItemDelegate empties its cell measures by this list too, so a type added here affects
// both caches.
bool MeasuredHeaderView::changesTextMeasures(QEvent::Type type) {
    switch (type) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::LanguageChange:
    case QEvent::LayoutDirectionChange:
    case QEvent::ScreenChangeInternal:
        return true;
    default:
        return false;
    }
}

bool MeasuredHeaderView::event(QEvent* event) {
    // Cleared before the base class handles the event, which may ask for sizes again.
    if (changesTextMeasures(event->type()))
        m_measured.clear();
    return QHeaderView::event(event);
}

} // namespace nv::ui
