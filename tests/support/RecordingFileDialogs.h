#pragma once

// File pickers that answer every save with one fixed path (none: the user cancelled) and record what
// they were asked.

#include "Services/Ui/FileDialogs.h"

#include <QList>
#include <QStringList>

#include <optional>

namespace nv::test {

struct SaveCall {
    QString title;
    QString suggested;
    QStringList filters;
    QString extension;
};

class RecordingFileDialogs : public nv::ui::FileDialogs {
public:
    RecordingFileDialogs(QList<SaveCall>* calls, std::optional<QString> answer)
        : m_calls(calls)
        , m_answer(std::move(answer)) {}
    std::optional<QString> saveFile(QWidget*, const QString& title, const QString& suggested,
                                    const QStringList& filters, const QString& extension) override {
        m_calls->append({title, suggested, filters, extension});
        return m_answer;
    }
    std::optional<QString> openFile(QWidget*, const QString&, const QStringList&) override {
        return m_answer;
    }

private:
    QList<SaveCall>* m_calls;
    std::optional<QString> m_answer;
};

} // namespace nv::test
