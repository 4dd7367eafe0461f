#pragma once

#include "ViewModels/Marriage/KutaFamilyViewModel.h"

#include <QFrame>
#include <QList>
#include <QPointer>

class QPushButton;
class QVBoxLayout;

namespace nv::ui {

class KutaRowWidget;

/// One kuta family card. It follows its view model in place: folding swaps the chevron, the button
/// text and the rows, never the card.
class KutaFamilyCard : public QFrame {
    Q_OBJECT
public:
    explicit KutaFamilyCard(KutaFamilyViewModel* family, QWidget* parent = nullptr);

    [[nodiscard]] KutaFamilyViewModel* family() const { return m_family; }
    [[nodiscard]] const QList<KutaRowWidget*>& rows() const { return m_rows; }
    [[nodiscard]] QPushButton* foldButton() const { return m_fold; }

private:
    void showRows();
    void showFold();

    QPointer<KutaFamilyViewModel> m_family;
    QVBoxLayout* m_rowList = nullptr;
    QList<KutaRowWidget*> m_rows;
    QList<KutaRowWidget*> m_spareRows;
    QPushButton* m_fold = nullptr;
};

} // namespace nv::ui
