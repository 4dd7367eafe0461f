#pragma once

#include <QBrush>
#include <QObject>
#include <QString>

namespace nv::ui {

/// One body offered for the transit graph, with the check state its check box edits.
class PlanetOption : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isSelected READ isSelected WRITE setIsSelected NOTIFY isSelectedChanged)
    Q_PROPERTY(QString displayName READ displayName CONSTANT)
public:
    PlanetOption(QString code, QString displayName, int swissephId, bool selected, QObject* parent = nullptr);

    [[nodiscard]] const QString& code() const { return m_code; }
    [[nodiscard]] const QString& displayName() const { return m_displayName; }
    [[nodiscard]] int swissephId() const { return m_swissephId; }
    [[nodiscard]] bool isSelected() const { return m_selected; }
    void setIsSelected(bool selected);
    /// The body's line colour, the same as its magic-wheel track.
    [[nodiscard]] QBrush brush() const;

signals:
    void isSelectedChanged();

private:
    QString m_code;
    QString m_displayName;
    int m_swissephId = 0;
    bool m_selected = false;
};

} // namespace nv::ui
