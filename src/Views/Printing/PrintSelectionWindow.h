#pragma once

#include "Models/Messages/AppModule.h"
#include "Models/Messages/AppTab.h"
#include "Models/Printing/PrintDocumentType.h"
#include "Models/Printing/PrintSelectionResult.h"

#include <QDialog>
#include <QImage>
#include <QList>

#include <functional>
#include <optional>

class QAbstractButton;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace nv::ui {

class FlowLayout;
class PrintSelectionViewModel;

/// The modal dialog every print and PDF export starts from: the printable documents as cards grouped in
/// five categories; a card click asks for its preview, its PDF chip for its export.
class PrintSelectionWindow : public QDialog {
    Q_OBJECT
public:
    PrintSelectionWindow(AppModule module, std::optional<AppTab> tab,
                         std::optional<PrintDocumentType> preferred, QWidget* parent = nullptr);
    ~PrintSelectionWindow() override;

    [[nodiscard]] PrintSelectionViewModel* viewModel() const { return m_viewModel; }
    /// The confirmed choice; none while open and after Cancel or the frame's close.
    [[nodiscard]] const std::optional<PrintSelectionResult>& selection() const { return m_selection; }
    /// The cards shown, in order (each a button named "PrintCard_" + its layout kind).
    [[nodiscard]] QList<QPushButton*> cards() const;

    /// Cancel: closes without a choice.
    void cancelClick();

    /// Where cards take their pictures from: the thumbnail cache unless a test installed another (none
    /// restores it).
    using ThumbnailSource = std::function<std::optional<QImage>(const QString& layoutKind)>;
    static void setThumbnailSource(ThumbnailSource source);

protected:
    /// The PDF chips' opacity under the pointer.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildHeader();
    QWidget* buildFooter();
    QPushButton* buildCard(int tableIndex);
    void rebuildCards();
    void syncCategoryToggles();
    void restyle();
    /// Grows the cards to the height their texts need.
    void fitCards();

    PrintSelectionViewModel* m_viewModel = nullptr;
    QWidget* m_root = nullptr;
    std::optional<PrintSelectionResult> m_selection;
    QList<QAbstractButton*> m_categoryToggles;
    QWidget* m_cardHost = nullptr;
    FlowLayout* m_cardFlow = nullptr;
    QList<QPushButton*> m_cards;
};

} // namespace nv::ui
