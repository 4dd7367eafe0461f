#pragma once

#include "Views/Horoscope/Regions/WidgetFrame.h"

#include <QPointer>
#include <QStringList>
#include <QVariant>

#include <functional>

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
};

} // namespace nv::ui
