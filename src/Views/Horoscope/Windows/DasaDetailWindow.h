#pragma once

#include <QPointer>
#include <QWidget>

class QStandardItemModel;
class QTableView;

namespace nv::ui {

/// The maha periods of the Moon's Vimsottari dasa of a chart, as they were when the window opened:
/// Dasa, Start and End. At the dasa width threshold or narrower the End column gives way to a closing
/// row with the last end date.
class DasaDetailWindow : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QObject* dataContext READ dataContext WRITE setDataContext)

public:
    explicit DasaDetailWindow(QWidget* parent = nullptr);

    [[nodiscard]] QObject* dataContext() const { return m_model; }
    void setDataContext(QObject* model);
    [[nodiscard]] QTableView* table() const { return m_table; }
    /// The width the End column and the closing row switch at, read when the window was built.
    [[nodiscard]] int threshold() const { return m_threshold; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyWidth();

    QPointer<QObject> m_model;
    int m_threshold = 0;
    QTableView* m_table = nullptr;
    QStandardItemModel* m_rows = nullptr;
};

} // namespace nv::ui
