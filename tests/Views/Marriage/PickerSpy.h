#pragma once

// File pickers that answer every open and save with one path (none: the user cancelled) and write down
// what they were asked.

#include "Services/Ui/FileDialogs.h"

#include <QStringList>

#include <optional>

namespace nv::test {

struct PickerLog {
    int opens = 0;
    QStringList openFilters;
    QStringList suggested;
    std::optional<QString> answer;
};

class PickerSpy : public ui::FileDialogs {
public:
    explicit PickerSpy(PickerLog* log)
        : m_log(log) {}
    std::optional<QString> openFile(QWidget*, const QString&, const QStringList& filters) override {
        ++m_log->opens;
        m_log->openFilters = filters;
        return m_log->answer;
    }
    std::optional<QString> saveFile(QWidget*, const QString&, const QString& suggested, const QStringList&,
                                    const QString&) override {
        m_log->suggested << suggested;
        return m_log->answer;
    }

private:
    PickerLog* m_log;
};

/// Installs the spy for the life of the scope.
struct PickerScope {
    PickerLog log;
    PickerScope() { ui::FileDialogs::setInstance(std::make_unique<PickerSpy>(&log)); }
    ~PickerScope() { ui::FileDialogs::setInstance(nullptr); }
};

} // namespace nv::test
