#pragma once

#include "ViewModels/ViewModelBase.h"

#include <QString>

namespace nv::ui {

/// One step size of the KP toolbar: its fixed unit key ("10day") and its label in the current language.
class KpStepUnitOption : public ViewModelBase {
    Q_OBJECT
    Q_PROPERTY(QString unit READ unit CONSTANT)
    Q_PROPERTY(QString label READ label WRITE setLabel NOTIFY labelChanged)

public:
    KpStepUnitOption(QString unit, QObject* parent = nullptr)
        : ViewModelBase(parent)
        , m_unit(std::move(unit)) {}

    [[nodiscard]] QString unit() const { return m_unit; }
    [[nodiscard]] QString label() const { return m_label; }
    void setLabel(const QString& label) {
        setField(m_label, label, "Label", &KpStepUnitOption::labelChanged);
    }

signals:
    void labelChanged();

private:
    QString m_unit;
    QString m_label;
};

} // namespace nv::ui
