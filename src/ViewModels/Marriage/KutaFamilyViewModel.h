#pragma once

#include "Models/Marriage/KutaFamilyDto.h"
#include "Models/Marriage/KutaTradition.h"
#include "ViewModels/Marriage/KutaRowView.h"
#include "ViewModels/ViewModelBase.h"

#include <QList>
#include <QString>

#include <optional>

namespace nv::ui {

class Command;

/// One card of the porondam table: a kuta family with the rows it shows under the workspace's
/// tradition filter and variant setting, and its own expand and collapse control.
class KutaFamilyViewModel : public ViewModelBase {
    Q_OBJECT
    Q_PROPERTY(bool isExpanded READ isExpanded WRITE setIsExpanded NOTIFY isExpandedChanged)
    Q_PROPERTY(bool canToggle READ canToggle NOTIFY canToggleChanged)
    Q_PROPERTY(QString toggleText READ toggleText NOTIFY toggleTextChanged)
    Q_PROPERTY(QString key READ key CONSTANT)

public:
    /// Shows no rows until the first refresh, which the workspace runs at once.
    KutaFamilyViewModel(KutaFamilyDto family, bool isExpanded, QObject* parent = nullptr);

    [[nodiscard]] const KutaFamilyDto& family() const { return m_family; }
    /// The key of the first row's kuta; empty for a family without rows.
    [[nodiscard]] QString key() const;
    [[nodiscard]] static QString keyOf(const KutaFamilyDto& family);

    [[nodiscard]] bool isExpanded() const { return m_isExpanded; }
    /// Refreshes the card before announcing the change.
    void setIsExpanded(bool value);
    [[nodiscard]] const QList<KutaRowView>& shownRows() const { return m_shownRows; }
    [[nodiscard]] bool canToggle() const { return m_canToggle; }
    [[nodiscard]] const QString& toggleText() const { return m_toggleText; }
    [[nodiscard]] int hiddenCount() const { return m_hiddenCount; }
    Command* toggleCommand();

    [[nodiscard]] bool showAllVariants() const { return m_showAllVariants; }
    void setShowAllVariants(bool value) { m_showAllVariants = value; }
    [[nodiscard]] std::optional<KutaTradition> traditionFilter() const { return m_traditionFilter; }
    void setTraditionFilter(std::optional<KutaTradition> value) { m_traditionFilter = value; }

    void refresh();
    void toggle() { setIsExpanded(!m_isExpanded); }

signals:
    void isExpandedChanged();
    void shownRowsChanged();
    void canToggleChanged();
    void toggleTextChanged();

private:
    KutaFamilyDto m_family;
    bool m_isExpanded = false;
    QList<KutaRowView> m_shownRows;
    bool m_canToggle = false;
    QString m_toggleText;
    int m_hiddenCount = 0;
    bool m_showAllVariants = false;
    std::optional<KutaTradition> m_traditionFilter;
    Command* m_toggle = nullptr;
};

} // namespace nv::ui
