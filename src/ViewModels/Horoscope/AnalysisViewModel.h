/*
 * Exposes the heading and text of one answer as two independent, writable properties for binding,
 * each with its own change signal.
 */
#pragma once

#include "Models/Chart/AnalysisResultDto.h"
#include "ViewModels/ViewModelBase.h"

namespace nv::ui {

/// The house analysis window: the heading and the text of one analysis answer.
class AnalysisViewModel : public ViewModelBase {
    Q_OBJECT
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(QString content READ content WRITE setContent NOTIFY contentChanged)

public:
    // The strings are copied out of `analysis` during construction and no reference is kept, so
    // the answer may be destroyed afterwards.
    explicit AnalysisViewModel(const AnalysisResultDto& analysis, QObject* parent = nullptr);

    [[nodiscard]] QString title() const { return m_title; }
    void setTitle(const QString& title);
    [[nodiscard]] QString content() const { return m_content; }
    void setContent(const QString& content);

signals:
    void titleChanged();
    void contentChanged();

private:
    QString m_title;
    QString m_content;
};

} // namespace nv::ui
