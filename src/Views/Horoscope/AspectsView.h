#pragma once

#include "Views/Horoscope/TabViewBase.h"

class QLabel;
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
    /// Widens a column past its designed width where a heading or cell text needs more.
    void fitColumns();

    QScrollArea* m_body = nullptr;
    // The matrix's labels by column, the row headings first.
    QList<QList<QLabel*>> m_columns;
};

} // namespace nv::ui
