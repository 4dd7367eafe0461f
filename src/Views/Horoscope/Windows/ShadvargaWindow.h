#pragma once

#include <QPointer>
#include <QWidget>

class QHBoxLayout;

namespace nv::ui {

/// Each planet's sign and longitude in the divisions the server summed up: a planet column and one
/// column per division of the first row, all cells of one height so the lines meet across columns.
class ShadvargaWindow : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QObject* dataContext READ dataContext WRITE setDataContext)

public:
    explicit ShadvargaWindow(QWidget* parent = nullptr);

    [[nodiscard]] QObject* dataContext() const { return m_model; }
    void setDataContext(QObject* model);

private:
    QPointer<QObject> m_model;
    QHBoxLayout* m_columns = nullptr;
    bool m_filled = false;
};

} // namespace nv::ui
