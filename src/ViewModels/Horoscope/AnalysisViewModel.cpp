/*
 * Fills the heading and text from one answer, an absent one becoming an empty string; later edits
 * go through the setters, each of which passes its own change signal to setField.
 */
#include "ViewModels/Horoscope/AnalysisViewModel.h"

namespace nv::ui {

AnalysisViewModel::AnalysisViewModel(const AnalysisResultDto& analysis, QObject* parent)
    : ViewModelBase(parent)
    , m_title(analysis.title.value_or(QString()))
    , m_content(analysis.content.value_or(QString())) {}

void AnalysisViewModel::setTitle(const QString& title) {
    setField(m_title, title, "title", &AnalysisViewModel::titleChanged);
}

void AnalysisViewModel::setContent(const QString& content) {
    setField(m_content, content, "content", &AnalysisViewModel::contentChanged);
}

} // namespace nv::ui
