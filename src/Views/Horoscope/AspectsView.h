#pragma once

#include <QPointer>
#include <QWidget>

class QScrollArea;

namespace nv::ui {

class AspectsViewModel;

/// The aspects tab: the server's aspect matrix of the current chart, a row and a column per body, under
/// a head band with the tint legend. Cells the server marks are tinted; the matrix scrolls both ways
/// with its headings while the band stays.
class AspectsView : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QObject* viewModel READ viewModelObject WRITE setViewModelObject)
    Q_PROPERTY(QObject* dataContext READ viewModelObject WRITE setViewModelObject)
public:
    explicit AspectsView(QWidget* parent = nullptr);

    /// None shows the corner cell alone.
    void setViewModel(AspectsViewModel* viewModel);
    [[nodiscard]] AspectsViewModel* viewModel() const;
    [[nodiscard]] QScrollArea* body() const { return m_body; }

private:
    [[nodiscard]] QObject* viewModelObject() const;
    /// An object of another class counts as none.
    void setViewModelObject(QObject* viewModel);
    void rebuildMatrix();
    void restyle();

    QPointer<AspectsViewModel> m_viewModel;
    QScrollArea* m_body = nullptr;
};

} // namespace nv::ui
