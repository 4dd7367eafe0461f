#pragma once

#include "ViewModels/Kit/RecordListModel.h"
#include "Views/Horoscope/Regions/WidgetFrame.h"

#include <QPointer>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

class QAbstractItemModel;
class QRadioButton;

namespace nv::ui {

class Command;
class KpDenseTable;
class KpSectionDashboardViewModel;
class LocalizedTableModel;

/// What the KP cusp and planet widgets share: a title, the "3"/"6" lord-level switch and two tables over
/// the section's one row list, three levels of lords and six, of which the section's level shows one.
/// Both tables exist from the start and keep their own column widths, so switching rebuilds nothing.
class KpLordTablesWidget : public WidgetFrame {
    Q_OBJECT
public:
    struct Tables {
        QString titleKey;
        /// Eleven heading and tooltip keys; the three-level table shows the first eight.
        QStringList headerKeys;
        QStringList toolTipKeys;
        QString group3;
        QString columns3;
        int minWidth3 = 0;
        QString group6;
        QString columns6;
        int minWidth6 = 0;
    };

    /// The cell of one row and column (0 to 10) for one role.
    using Cell = std::function<QVariant(int row, int column, int role)>;

    [[nodiscard]] KpSectionDashboardViewModel* viewModel() const { return m_viewModel; }
    [[nodiscard]] QRadioButton* threeButton() const { return m_three; }
    [[nodiscard]] QRadioButton* sixButton() const { return m_six; }
    [[nodiscard]] KpDenseTable* threeLevelTable() const { return m_threeTable; }
    [[nodiscard]] KpDenseTable* sixLevelTable() const { return m_sixTable; }

protected:
    KpLordTablesWidget(const Tables& tables, QWidget* parent);

    /// Binds the widget to `viewModel`'s `rows` at the level read by `sixLevels`, switched by `command`
    /// with the level count.
    void bind(KpSectionDashboardViewModel* viewModel, QAbstractItemModel* rows, std::function<int()> rowCount,
              Cell cell, std::function<bool()> sixLevels, Command* command);

    /// The texts of a row's first five columns; the six lords follow them in both tables.
    template <class Row> using LeadingTexts = std::function<QString(const Row& row, int column)>;
    /// A cell of a row that only one of the tables has, for one role; an invalid value: none.
    template <class Row> using OwnCell = std::function<QVariant(const Row& row, int column, int role)>;

    /// `bind` over a list of rows that carry the six lords (star lord to deha lord): the first column is
    /// semibold, the longitude column `monospaceColumn` monospaced, and `ownCell`, when set, answers
    /// before the rest.
    template <class Row>
    void bindRows(KpSectionDashboardViewModel* viewModel, RecordListModel<Row>* rows, int monospaceColumn,
                  LeadingTexts<Row> leading, std::function<bool()> sixLevels, Command* command,
                  OwnCell<Row> ownCell = {});

    /// An absent text is shown empty.
    [[nodiscard]] static QString plain(const std::optional<QString>& text) {
        return text.value_or(QString());
    }
    /// "Nakshatra (pada)".
    [[nodiscard]] static QString nakshatraText(const std::optional<QString>& nakshatra,
                                               const std::optional<QString>& pada);

private:
    void showRows();
    void showLevel();

    LocalizedTableModel* m_threeModel = nullptr;
    LocalizedTableModel* m_sixModel = nullptr;
    KpDenseTable* m_threeTable = nullptr;
    KpDenseTable* m_sixTable = nullptr;
    QRadioButton* m_three = nullptr;
    QRadioButton* m_six = nullptr;
    QPointer<KpSectionDashboardViewModel> m_viewModel;
    QObject* m_binding = nullptr;
    std::function<int()> m_rowCount;
    Cell m_cell;
    std::function<bool()> m_sixLevels;

    static constexpr int leadingColumns = 5;
    [[nodiscard]] static QVariant columnFont(int column, int monospaceColumn);
};

template <class Row>
void KpLordTablesWidget::bindRows(KpSectionDashboardViewModel* viewModel, RecordListModel<Row>* rows,
                                  int monospaceColumn, LeadingTexts<Row> leading,
                                  std::function<bool()> sixLevels, Command* command, OwnCell<Row> ownCell) {
    const QPointer<RecordListModel<Row>> list(rows);
    bind(
        viewModel, rows, [list] { return list ? list->size() : 0; },
        [list, monospaceColumn, leading = std::move(leading),
         ownCell = std::move(ownCell)](int row, int column, int role) -> QVariant {
            if (!list || row >= list->size())
                return {};
            const Row& r = list->items().at(row);
            if (ownCell) {
                QVariant own = ownCell(r, column, role);
                if (own.isValid())
                    return own;
            }
            if (role == Qt::FontRole)
                return columnFont(column, monospaceColumn);
            if (role != Qt::DisplayRole)
                return {};
            if (column < leadingColumns)
                return leading(r, column);
            switch (column) {
            case 5:
                return plain(r.starLord);
            case 6:
                return plain(r.subLord);
            case 7:
                return plain(r.subSubLord);
            case 8:
                return plain(r.sookshmaLord);
            case 9:
                return plain(r.pranaLord);
            default:
                return plain(r.dehaLord);
            }
        },
        std::move(sixLevels), command);
}

} // namespace nv::ui
