#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;

namespace nv::ui {

/// Saturn's vehicle of the chart open when the window was asked for: the nakshatra of transit Saturn,
/// then the vehicle by transit and by birth, each with its name and what it brings.
class VahanaInfoWindow : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QObject* dataContext READ dataContext WRITE setDataContext)

public:
    explicit VahanaInfoWindow(QWidget* parent = nullptr);

    [[nodiscard]] QObject* dataContext() const { return m_model; }
    void setDataContext(QObject* model);

    [[nodiscard]] QLabel* saturnLine() const { return m_saturn; }
    [[nodiscard]] QLabel* transitName() const { return m_transitName; }
    [[nodiscard]] QLabel* transitResult() const { return m_transitResult; }
    [[nodiscard]] QLabel* natalName() const { return m_natalName; }
    [[nodiscard]] QLabel* natalResult() const { return m_natalResult; }

private:
    QPointer<QObject> m_model;
    QLabel* m_saturn = nullptr;
    QLabel* m_transitName = nullptr;
    QLabel* m_transitResult = nullptr;
    QLabel* m_natalName = nullptr;
    QLabel* m_natalResult = nullptr;
};

} // namespace nv::ui
