/*
 * Shows one family of rows in a frame with a fold button beneath them, following the view model's
 * signals. Changes of the shown rows go to showRows, which reuses row widgets where it can, and
 * changes of the folding state go to showFold. The button only triggers the model's toggle
 * command; the card redraws when the model reports back, so the folding state is decided there.
 */
#include "Views/Marriage/KutaFamilyCard.h"

#include "Services/Ui/AppIcons.h"
#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/Marriage/KutaFamilyViewModel.h"
#include "Views/Binding/Bind.h"
#include "Views/Binding/StyleClasses.h"
#include "Views/Binding/ThemeBind.h"
#include "Views/Marriage/KutaRowWidget.h"

#include <QEnterEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace nv::ui {

namespace {
// The chevron is stroked in the button's own foreground, which turns from accent to primary under the pointer.
class FoldButton : public QPushButton {
public:
    explicit FoldButton(QWidget* parent)
        : QPushButton(parent) {
        // The icon is a pixmap with its colour already painted in, so a theme change needs a new
        // drawing.
        ThemeBind::onEveryTheme(this, [this] { drawIcon(); });
    }
    void setExpanded(bool expanded) {
        m_expanded = expanded;
        drawIcon();
    }

protected:
    // The pointer colour is chosen while drawing, so both entering and leaving must redraw the
    // icon.
    void enterEvent(QEnterEvent* event) override {
        QPushButton::enterEvent(event);
        drawIcon();
    }
    void leaveEvent(QEvent* event) override {
        QPushButton::leaveEvent(event);
        drawIcon();
    }

private:
    void drawIcon() {
        const QColor stroke = UiThemeManager::color(underMouse() ? QStringLiteral("NvTextPrimaryBrush")
                                                                 : QStringLiteral("NvAccentBrush"));
        setIcon(AppIcons::pixmap(m_expanded ? QStringLiteral("NvIconChevronUp") : QStringLiteral("NvIconChevronDown"),
                                 stroke, 18, devicePixelRatioF()));
        setIconSize(QSize(18, 18));
    }
    bool m_expanded = false;
};
} // namespace

KutaFamilyCard::KutaFamilyCard(KutaFamilyViewModel* family, QWidget* parent)
    : QFrame(parent)
    , m_family(family) {
    StyleClasses::set(this, {QStringLiteral("kutaFamily")});
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(1, 1, 1, 1);
    stack->setSpacing(0);
    m_rowList = new QVBoxLayout;
    m_rowList->setContentsMargins(0, 0, 0, 0);
    m_rowList->setSpacing(0);
    stack->addLayout(m_rowList);

    auto* fold = new FoldButton(this);
    m_fold = fold;
    StyleClasses::set(m_fold, {QStringLiteral("foldToggle")});
    m_fold->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_fold->setCursor(Qt::PointingHandCursor);
    stack->addWidget(m_fold);
    Bind::command(m_fold, family->toggleCommand());

    connect(family, &KutaFamilyViewModel::shownRowsChanged, this, &KutaFamilyCard::showRows);
    connect(family, &KutaFamilyViewModel::canToggleChanged, this, &KutaFamilyCard::showFold);
    connect(family, &KutaFamilyViewModel::toggleTextChanged, this, &KutaFamilyCard::showFold);
    connect(family, &KutaFamilyViewModel::isExpandedChanged, this, &KutaFamilyCard::showFold);
    showRows();
    showFold();
}

void KutaFamilyCard::showRows() {
    if (!m_family)
        return;
    // Rows that stay the same keep their widgets: unfolding adds the variants below the head row. Rows
    // folded or filtered away are hidden and kept, so showing them again costs no new widgets.
    const QList<KutaRowView>& shown = m_family->shownRows();
    // Finds how many leading rows already match. With A, C on display and A, B, C wanted, only A
    // is kept: C goes to the spares, B gets a new widget, and C is then taken back from the
    // spares.
    qsizetype kept = 0;
    while (kept < m_rows.size() && kept < shown.size() && m_rows.at(kept)->row() == shown.at(kept))
        ++kept;
    while (m_rows.size() > kept) {
        KutaRowWidget* row = m_rows.takeLast();
        row->hide();
        // Rows come off the end and go in at the front, so the spares keep their display order.
        m_spareRows.prepend(row);
    }
    for (qsizetype i = kept; i < shown.size(); ++i) {
        KutaRowWidget* row = nullptr;
        for (qsizetype s = 0; s < m_spareRows.size() && !row; ++s)
            if (m_spareRows.at(s)->row() == shown.at(i))
                row = m_spareRows.takeAt(s);
        if (!row)
            row = new KutaRowWidget(shown.at(i), this);
        // A spare row was hidden but is still in the layout, so it has to be taken out before it
        // is inserted at its new place.
        m_rowList->removeWidget(row);
        m_rowList->insertWidget(int(i), row);
        row->show();
        m_rows << row;
    }
}

void KutaFamilyCard::showFold() {
    if (!m_family)
        return;
    // The cast holds because the constructor puts a FoldButton, and nothing else, into m_fold.
    static_cast<FoldButton*>(m_fold)->setExpanded(m_family->isExpanded());
    m_fold->setText(m_family->toggleText());
    m_fold->setVisible(m_family->canToggle());
}

} // namespace nv::ui
