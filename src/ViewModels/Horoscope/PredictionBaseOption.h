#pragma once

#include <QObject>
#include <QString>

namespace nv::ui {

/// One base of the transit predictions: its name in the current language and the number the server
/// knows it by.
class PredictionBaseOption : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString DisplayName READ displayName NOTIFY displayNameChanged)
public:
    PredictionBaseOption(QString key, int baseId, QObject* parent = nullptr);

    [[nodiscard]] const QString& key() const { return m_key; }
    [[nodiscard]] int baseId() const { return m_baseId; }
    [[nodiscard]] const QString& displayName() const { return m_displayName; }
    void setDisplayName(const QString& name);

signals:
    void displayNameChanged();

private:
    QString m_key;
    int m_baseId;
    QString m_displayName;
};

} // namespace nv::ui
