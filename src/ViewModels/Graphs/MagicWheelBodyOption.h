#pragma once

#include <QBrush>
#include <QObject>
#include <QString>

namespace nv::ui {

/// One body offered for the magic wheel, by its index in the wheel's body list.
class MagicWheelBodyOption : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isSelected READ isSelected WRITE setIsSelected NOTIFY isSelectedChanged)
public:
    MagicWheelBodyOption(QString name, QBrush brush, int index, bool selected, QObject* parent = nullptr);

    [[nodiscard]] const QString& name() const { return m_name; }
    [[nodiscard]] const QBrush& brush() const { return m_brush; }
    [[nodiscard]] int index() const { return m_index; }
    [[nodiscard]] bool isSelected() const { return m_selected; }
    void setIsSelected(bool selected);

signals:
    void isSelectedChanged();

private:
    QString m_name;
    QBrush m_brush;
    int m_index = 0;
    bool m_selected = false;
};

} // namespace nv::ui
