#pragma once

#include <QPointer>
#include <QWidget>

namespace nv::ui {

/// The common shape of a tab view: it shows one view model, given as the property "viewModel" (also
/// "dataContext", as the view locator's hosts set it), so code holding only the tab page can read it.
class TabViewBase : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QObject* viewModel READ viewModelObject WRITE setViewModelObject)
    Q_PROPERTY(QObject* dataContext READ viewModelObject WRITE setViewModelObject)
public:
    using QWidget::QWidget;

    [[nodiscard]] QObject* viewModelObject() const { return m_viewModel; }
    /// An object of a class the view does not show counts as none. The previous model's connections to
    /// the view are dropped before the view binds the new one.
    void setViewModelObject(QObject* viewModel);

protected:
    [[nodiscard]] virtual bool accepts(const QObject* viewModel) const = 0;
    /// Connects to the current view model (none: nothing) and shows what it holds.
    virtual void bind() = 0;

private:
    QPointer<QObject> m_viewModel;
};

} // namespace nv::ui
