#pragma once

#include <QEvent>
#include <QFont>
#include <QHash>
#include <QHeaderView>
#include <QSize>
#include <QString>

class QTableView;

namespace nv::ui {

/// A table header that measures each of its heading texts once. The header, its view's layout and the
/// dashboard's column widths each ask for every section's size, several times while a tab is first
/// built, and every ask shapes the text anew. A measure is kept for its text, font and state and dropped
/// when the header's font, style or language changes; a section with a size hint or an icon is measured
/// as the plain header measures it.
class MeasuredHeaderView : public QHeaderView {
    Q_OBJECT
public:
    explicit MeasuredHeaderView(Qt::Orientation orientation, QWidget* parent = nullptr);

    /// Puts a measuring header of each orientation into `table`, clickable and highlighting as the
    /// table's own headers are.
    static void install(QTableView* table);

    /// Whether a widget's event of `type` may change how wide or tall its texts measure.
    [[nodiscard]] static bool changesTextMeasures(QEvent::Type type);

protected:
    [[nodiscard]] QSize sectionSizeFromContents(int logicalIndex) const override;
    bool event(QEvent* event) override;

private:
    struct Heading {
        QString text;
        QFont font;
        int state = 0;
        bool sortIndicator = false;
        bool operator==(const Heading&) const = default;
    };
    friend size_t qHash(const Heading& heading, size_t seed) noexcept {
        return qHashMulti(seed, heading.text, heading.font, heading.state, heading.sortIndicator);
    }

    mutable QHash<Heading, QSize> m_measured;
};

} // namespace nv::ui
