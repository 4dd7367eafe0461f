#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QScrollArea;

namespace nv::ui {

/// The house analysis: the server's heading in an accent band and its text, monospaced and wrapped,
/// above a Close button.
class AnalysisWindow : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QObject* dataContext READ dataContext WRITE setDataContext)

public:
    explicit AnalysisWindow(QWidget* parent = nullptr);

    [[nodiscard]] QObject* dataContext() const { return m_model; }
    void setDataContext(QObject* model);

private:
    QPointer<QObject> m_model;
    QLabel* m_title = nullptr;
    QLabel* m_content = nullptr;
};

} // namespace nv::ui
