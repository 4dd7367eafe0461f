#pragma once

#include "Views/Horoscope/TabViewBase.h"

class QScrollArea;

namespace nv::ui {

class AspectsViewModel;

/// The aspects tab: the server's aspect matrix of the current chart, a row and a column per body, under
/// a head band with the tint legend. Cells the server marks are tinted; the matrix scrolls both ways
/// with its headings while the band stays.
class AspectsView : public TabViewBase {
    Q_OBJECT
public:
    explicit AspectsView(QWidget* parent = nullptr);

    /// None shows the corner cell alone.
    void setViewModel(AspectsViewModel* viewModel);
    [[nodiscard]] AspectsViewModel* viewModel() const;
    [[nodiscard]] QScrollArea* body() const { return m_body; }

private:
    [[nodiscard]] bool accepts(const QObject* viewModel) const override;
    void bind() override;
    void rebuildMatrix();
    void restyle();

    QScrollArea* m_body = nullptr;
};

} // namespace nv::ui
