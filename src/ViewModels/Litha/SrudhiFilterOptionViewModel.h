#pragma once

#include "ViewModels/ViewModelBase.h"

namespace nv::ui {

/// One srudhi (thathwa) kind the muhurtha search can filter by: its code 1 to 20, its name in the current
/// language and whether it takes part.
class SrudhiFilterOptionViewModel : public ViewModelBase {
    Q_OBJECT
    Q_PROPERTY(int code READ code CONSTANT)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(bool isSelected READ isSelected WRITE setIsSelected NOTIFY isSelectedChanged)
public:
    explicit SrudhiFilterOptionViewModel(int code, bool isSelected, QObject* parent = nullptr)
        : ViewModelBase(parent)
        , m_code(code)
        , m_isSelected(isSelected) {}

    [[nodiscard]] int code() const { return m_code; }
    [[nodiscard]] const QString& name() const { return m_name; }
    void setName(const QString& value) {
        setField(m_name, value, "Name", &SrudhiFilterOptionViewModel::nameChanged);
    }
    [[nodiscard]] bool isSelected() const { return m_isSelected; }
    void setIsSelected(bool value) {
        setField(m_isSelected, value, "IsSelected", &SrudhiFilterOptionViewModel::isSelectedChanged);
    }

signals:
    void nameChanged();
    void isSelectedChanged();

private:
    const int m_code;
    QString m_name;
    bool m_isSelected;
};

} // namespace nv::ui
