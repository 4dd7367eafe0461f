#pragma once

#include "Models/Chart/AspectMatrixRow.h"
#include "ViewModels/ViewModelBase.h"

#include <QList>
#include <QStringList>

#include <optional>

namespace nv::ui {

/// The full aspect matrix of the current chart for the Aspects tab: one row per body, and the bodies
/// again as column titles.
class AspectsViewModel : public ViewModelBase {
    Q_OBJECT
    Q_PROPERTY(QStringList headers READ headers NOTIFY headersChanged)

public:
    explicit AspectsViewModel(QObject* parent = nullptr);

    /// No rows gives an empty matrix.
    void update(const std::optional<QList<AspectMatrixRow>>& rows);

    [[nodiscard]] const QList<AspectMatrixRow>& rows() const { return m_rows; }
    [[nodiscard]] QStringList headers() const { return m_headers; }

signals:
    void rowsChanged();
    void headersChanged();

private:
    QList<AspectMatrixRow> m_rows;
    QStringList m_headers;
};

} // namespace nv::ui
