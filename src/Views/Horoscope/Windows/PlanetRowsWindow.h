#pragma once

#include "Views/Horoscope/Windows/InfoWindowParts.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QTableView;
class QVBoxLayout;

namespace nv::ui {

/// A window of planet rows under a title band: the rows and the title are those of the moment the
/// window was given its model; the column headers and the names the program gives the server's key
/// words follow a later language switch.
class PlanetRowsWindow : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QObject* dataContext READ dataContext WRITE setDataContext)

public:
    [[nodiscard]] QObject* dataContext() const { return m_model; }
    void setDataContext(QObject* model);
    [[nodiscard]] QTableView* table() const { return m_table; }

protected:
    explicit PlanetRowsWindow(QWidget* parent);

    /// The title and rows of `model`, or false when it is not this window's model.
    virtual bool read(QObject* model, QString& title, QList<TathKalaGridRowDto>& rows) const = 0;
    /// Adds the filled table to the window.
    virtual void place(QTableView* table) = 0;
    [[nodiscard]] virtual const QList<PlanetRowColumn>& columns() const = 0;
    /// Declarations added to the table's style.
    [[nodiscard]] virtual QString tableRule() const { return {}; }

    QVBoxLayout* m_layout = nullptr;
    QLabel* m_title = nullptr;

private:
    QPointer<QObject> m_model;
    QTableView* m_table = nullptr;
};

} // namespace nv::ui
