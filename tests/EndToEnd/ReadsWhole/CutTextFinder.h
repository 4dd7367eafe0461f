/*
 * Walks the visible widgets under a root, measures each text with the font it is shown in and
 * compares it with the room it has. inspect starts the walk and inspectWidget picks the check by
 * the widget's class; the faults gather in one list, which inspect returns. Checks for labels,
 * buttons and combo boxes go on to placed, which searches outwards for a container that clips the
 * text or a widget that covers it. Drawn controls are rendered once, and the positions their
 * painters report are compared with each other. The window must be shown and laid out beforehand,
 * since hidden and empty-sized widgets are skipped.
 */
#pragma once

// Finds the texts of a window that a user cannot read whole: a label, button, box or cell narrower or
// lower than its text, a text clipped by its container or covered by a widget stacked over it, a tab out
// of sight, a drawn label over another one or under a line of its drawing, and any text set smaller than
// the theme's smallest size.

#include "Controls/Horoscope/ChartText.h"
#include "Core/Painting/PlacedTextLog.h"
#include "Services/Ui/UiThemeManager.h"
#include "Views/Controls/ElidedLabel.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTabBar>
#include <QTableView>
#include <QTextDocumentFragment>
#include <QTreeView>

#include <algorithm>
#include <cmath>

namespace nv::test {

// One fault of one text. As a string it reads like: Page/Title(QLabel): "Total" needs 60 px, has
// 40.
struct CutText {
    QString where; // the widget's path of object names
    QString text;
    QString fault;
    [[nodiscard]] QString toString() const { return where + QStringLiteral(": \"") + text + "\" " + fault; }
};

// One finder can inspect several windows in turn, as inspect empties the findings first. The
// smallest font size is read once in the constructor from the theme current at that moment, so a
// change of theme calls for a new finder.
class CutTextFinder {
public:
    /// `mayElide`: object names of labels whose text may end in an ellipsis (texts the user enters, and the
    /// few cut on purpose).
    explicit CutTextFinder(QStringList mayElide)
        : m_mayElide(std::move(mayElide)) {
        // Built at scale 1.0, so the limit is the theme's unscaled size, whatever scale the window
        // is shown at.
        const ResourceDictionary at100 =
            ui::UiThemeManager::buildResources(&ui::UiThemeManager::current(), 1.0);
        for (const QString& key : at100.keys())
            if (key.startsWith(QLatin1String("NvFontSize")))
                m_smallest = std::min(m_smallest, at100.value(key).toDouble());
    }

    [[nodiscard]] double smallestPixels() const { return m_smallest; }

    /// The drawn controls whose painters report where their labels went.
    QStringList drawnControls{QStringLiteral("nv::ui::NatalChartControl"),
                              QStringLiteral("nv::ui::HouseChartControl"),
                              QStringLiteral("nv::ui::KpChartControl"),
                              QStringLiteral("nv::ui::SudarshanaChakraControl"),
                              QStringLiteral("nv::ui::DualSudarshanaChakraControl")};

    [[nodiscard]] QList<CutText> inspect(QWidget* root) {
        m_found.clear();
        // Taken before the walk begins, because inspecting a combo box opens its popup and runs
        // events, which may change the widget tree. The widgets listed here must stay alive until
        // the walk ends.
        const QList<QWidget*> all = root->findChildren<QWidget*>();
        inspectWidget(root, root);
        for (QWidget* w : all)
            inspectWidget(w, root);
        return m_found;
    }

    /// A widget's place among the named widgets above it, e.g. "SripatiView/BhavaTable(QTableView)".
    static QString pathOf(const QWidget* w) {
        // Climbs from the widget and puts each name in front, so the outermost stands first.
        // Unnamed widgets and Qt's own qt_ names do not count towards the four, and the window's
        // name is the last one taken.
        QStringList parts;
        for (const QWidget* at = w; at && parts.size() < 4; at = at->parentWidget()) {
            if (!at->objectName().isEmpty() && !at->objectName().startsWith(QLatin1String("qt_")))
                parts.prepend(at->objectName());
            if (at->isWindow())
                break;
        }
        return parts.join(u'/') + u'(' + QString::fromLatin1(w->metaObject()->className()) + u')';
    }

private:
    void add(const QWidget* w, const QString& text, const QString& fault) {
        m_found.append({pathOf(w), text, fault});
    }

    // isVisible is false as well when a parent is hidden, so pages behind the current one drop
    // out.
    static bool shows(const QWidget* w, const QWidget* root) {
        return w->isVisible() && w->isVisibleTo(root) && w->width() > 0 && w->height() > 0;
    }

    void checkSize(const QWidget* w, const QFont& font, const QString& text) {
        // A font set in points has no pixel size of its own, so QFontInfo supplies the one in use.
        // With a limit of 11 a font of 10 px is reported and one of 11 px passes; the 0.01
        // forgives rounding in the limit.
        const double px = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
        if (px + 0.01 < m_smallest)
            add(w, text, QStringLiteral("is set at %1 px, below the theme's smallest %2 px").arg(px).arg(m_smallest));
    }

    /// The part of `rect` (in `w`'s coordinates) that its containers let show; a scroll area that can scroll
    /// towards a hidden part does not cut it, unless its scroll bar that way is kept off: the user then has
    /// nothing to scroll with, nor any sign that there is more.
    static std::optional<QString> clippedBy(const QWidget* w, QRect rect, const QWidget* root) {
        // Global coordinates let one rectangle be compared with each container in turn, however
        // deeply the widget is nested. The result names the first container that cuts it, or is
        // empty when none does.
        QRect global(w->mapToGlobal(rect.topLeft()), rect.size());
        for (const QWidget* at = w->parentWidget(); at; at = at->parentWidget()) {
            const QRect room(at->mapToGlobal(QPoint(0, 0)), at->size());
            if (!room.contains(global)) {
                const QAbstractScrollArea* area =
                    at->parentWidget() ? qobject_cast<const QAbstractScrollArea*>(at->parentWidget()) : nullptr;
                // A scroll area clips its content at the viewport, so only there can scrolling
                // excuse a hidden part.
                const bool viewport = area && area->viewport() == at;
                const bool across = global.left() < room.left() || global.right() > room.right();
                const bool down = global.top() < room.top() || global.bottom() > room.bottom();
                // A maximum above 0 means there is somewhere to scroll to: content 300 px high in
                // a QScrollArea viewport of 200 px gives 100.
                const auto can = [](Qt::ScrollBarPolicy policy, const QScrollBar* bar) {
                    return policy != Qt::ScrollBarAlwaysOff && bar->maximum() > 0;
                };
                // Each direction counts only if the text sticks out that way: a working vertical
                // bar does not excuse a text cut on the right.
                const bool scrolls =
                    viewport &&
                    (!across || can(area->horizontalScrollBarPolicy(), area->horizontalScrollBar())) &&
                    (!down || can(area->verticalScrollBarPolicy(), area->verticalScrollBar()));
                if (!scrolls)
                    return pathOf(at);
                // Scrolled into view it lies within the viewport: from here up the viewport must show.
                global = room;
            }
            if (at == root || at->isWindow())
                break;
        }
        return std::nullopt;
    }

    /// A visible widget stacked over `rect` of `w`, other than `w`'s own children.
    static const QWidget* coveredBy(const QWidget* w, const QRect& rect, const QWidget* root) {
        // Climbs towards the root and at each level looks at the siblings that come later in the
        // parent's child list, which Qt paints over the earlier ones. The first one that overlaps
        // is returned, or null.
        QRect global(w->mapToGlobal(rect.topLeft()), rect.size());
        for (const QWidget* at = w; at && at != root && !at->isWindow(); at = at->parentWidget()) {
            const QWidget* parent = at->parentWidget();
            if (!parent)
                break;
            // Outside a scroll area only its viewport can cover; a part scrolled out of view is looked for
            // where scrolling brings it, at the nearest edge and, in a list that scrolls up and down, at the
            // same left and right.
            const auto* area = qobject_cast<const QAbstractScrollArea*>(parent);
            if (area && area->viewport() == at) {
                const QRect room(at->mapToGlobal(QPoint(0, 0)), at->size());
                // For a viewport from 0 to 199, a text at 250 to 269 is looked for at 180 to 199.
                // Bottom goes before top and right before left, so a text larger than the viewport
                // ends up at its top left corner, and the intersection drops the rest.
                QRect scrolledTo = global;
                if (scrolledTo.bottom() > room.bottom())
                    scrolledTo.moveBottom(room.bottom());
                if (scrolledTo.top() < room.top())
                    scrolledTo.moveTop(room.top());
                if (scrolledTo.right() > room.right())
                    scrolledTo.moveRight(room.right());
                if (scrolledTo.left() < room.left())
                    scrolledTo.moveLeft(room.left());
                global = scrolledTo.intersected(room);
            }
            const QObjectList& siblings = parent->children();
            // The cast only serves the search, since the child list holds non-const pointers;
            // nothing is changed through it.
            for (qsizetype i = siblings.indexOf(const_cast<QWidget*>(at)) + 1; i < siblings.size(); ++i) {
                const auto* above = qobject_cast<const QWidget*>(siblings[i]);
                if (!above || above->isWindow() || !above->isVisible())
                    continue;
                const QRect over(above->mapToGlobal(QPoint(0, 0)), above->size());
                const QRect both = over.intersected(global);
                // An overlap one pixel wide or high is ignored, so neighbours that merely touch
                // are not reported.
                if (both.width() > 1 && both.height() > 1)
                    return above;
            }
        }
        return nullptr;
    }

    // Reports at most one fault per call: covering is looked for only when no container cuts the
    // text.
    void placed(const QWidget* w, const QString& text, const QRect& rect, const QWidget* root) {
        if (const auto cut = clippedBy(w, rect, root))
            add(w, text, QStringLiteral("is cut by %1").arg(*cut));
        else if (const QWidget* over = coveredBy(w, rect, root))
            add(w, text, QStringLiteral("is covered by %1").arg(pathOf(over)));
    }

    static QString plain(const QLabel* label) {
        const QString t = label->text();
        // Only the characters a reader sees may be measured, so markup is removed first:
        // <b>Total</b> counts as Total.
        if (label->textFormat() == Qt::RichText ||
            (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(t)))
            return QTextDocumentFragment::fromHtml(t).toPlainText();
        return t;
    }

    void inspectLabel(QLabel* label, const QWidget* root) {
        const QString text = plain(label);
        if (text.trimmed().isEmpty())
            return;
        checkSize(label, label->font(), text);
        // contentsRect does not take the label's own margin into account, so it comes off on each
        // side: 100 px with a margin of 4 leaves 92.
        const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                                          -label->margin());
        const QFontMetrics fm = label->fontMetrics();
        // A shortened text always fits its label, so the usual width check says nothing here. For
        // a label not listed in m_mayElide the ellipsis itself is the fault; a listed one must
        // still have room for its minimumText, and an empty minimumText asks for nothing.
        if (auto* elided = qobject_cast<ui::ElidedLabel*>(label)) {
            if (elided->isElided() && !m_mayElide.contains(label->objectName()))
                add(label, text, QStringLiteral("ends in an ellipsis at %1 px").arg(room.width()));
            const QString whole = m_mayElide.contains(label->objectName()) ? elided->minimumText() : text;
            if (!whole.isEmpty() && fm.horizontalAdvance(whole) > room.width() &&
                m_mayElide.contains(label->objectName()))
                add(label, whole, QStringLiteral("is cut at %1 px").arg(room.width()));
            placed(label, text, QRect(room.topLeft(), QSize(std::min(room.width(), fm.horizontalAdvance(text)),
                                                           std::min(room.height(), fm.height()))),
                   root);
            return;
        }
        // Explicit line breaks set the size: "ab" above "abcd" needs the wider of the two lines
        // and twice the font height.
        int needWidth = 0;
        const QStringList lines = text.split(u'\n');
        for (const QString& line : lines)
            needWidth = std::max(needWidth, fm.horizontalAdvance(line));
        int needHeight = static_cast<int>(lines.size()) * fm.height();
        if (label->wordWrap()) {
            // Wrapping breaks between words, so only a single word wider than the label is a fault
            // of width.
            int longestWord = 0;
            for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
                longestWord = std::max(longestWord, fm.horizontalAdvance(word));
            if (longestWord > room.width())
                add(label, text, QStringLiteral("has a word wider than its %1 px").arg(room.width()));
            // heightForWidth answers for the whole label, so what lies outside the text's room is
            // taken off. If it says 50 for a label 40 px high with a room of 32, the text needs 50
            // - 8 = 42.
            needHeight = label->heightForWidth(label->width()) - (label->height() - room.height());
            needWidth = std::min(needWidth, room.width());
        } else if (needWidth > room.width()) {
            add(label, text, QStringLiteral("needs %1 px, has %2").arg(needWidth).arg(room.width()));
        }
        if (needHeight > room.height() + 1)
            add(label, text, QStringLiteral("needs %1 px of height, has %2").arg(needHeight).arg(room.height()));
        // The rectangle the text itself takes up, placed by the label's alignment, so a neighbour
        // over an empty part of a large label is not reported.
        const QRect need = QStyle::alignedRect(label->layoutDirection(), label->alignment(),
                                               QSize(std::min(needWidth, room.width()),
                                                     std::min(needHeight, room.height())),
                                               room);
        placed(label, text, need, root);
    }

    void inspectButton(QAbstractButton* button, const QWidget* root) {
        const QString text = button->text();
        if (text.trimmed().isEmpty())
            return;
        checkSize(button, button->font(), text);
        // The text and the icon beside it against the button's width less a little padding; the style's
        // own size hint adds margins a small fixed button does without.
        int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
        // Check boxes and radio buttons draw their indicator and a gap beside the text; the style
        // knows the size of both.
        if (qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button))
            icon += button->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, button) +
                    button->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, button);
        // A text of 50 px with a 16 px icon needs 50 + 20 + 4 = 74, so a button 70 px wide is
        // reported.
        const int need = button->fontMetrics().horizontalAdvance(text) + icon + 4;
        if (need > button->width() || button->fontMetrics().height() > button->height())
            add(button, text,
                QStringLiteral("needs %1×%2 px, has %3×%4")
                    .arg(need).arg(button->fontMetrics().height()).arg(button->width()).arg(button->height()));
        placed(button, text, button->rect(), root);
    }

    void inspectCombo(QComboBox* combo, const QWidget* root) {
        const QString text = combo->currentText();
        if (!text.trimmed().isEmpty()) {
            checkSize(combo, combo->font(), text);
            // The frame and the arrow take part of the box, so the style is asked for the field
            // left to the text. initFrom fills in only what widgets have in common, hence the
            // editable flag set by hand.
            QStyleOptionComboBox option;
            option.initFrom(combo);
            option.editable = combo->isEditable();
            const QRect field =
                combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
            const int icon = combo->itemIcon(combo->currentIndex()).isNull() ? 0 : combo->iconSize().width() + 4;
            if (combo->fontMetrics().horizontalAdvance(text) + icon > field.width())
                add(combo, text, QStringLiteral("does not fit its box's %1 px").arg(field.width()));
            placed(combo, text, field, root);
        }
        if (combo->count() == 0 || !combo->isEnabled())
            return;
        // The list gets its real size only when it is open, so it is shown, given a round of
        // events to lay itself out, measured and closed again. Those events also let the window's
        // own pending timers and updates run in the middle of the walk.
        combo->showPopup();
        QApplication::processEvents();
        if (QAbstractItemView* list = combo->view(); list && list->isVisible())
            inspectView(list, QStringLiteral("%1 list").arg(pathOf(combo)));
        combo->hidePopup();
        QApplication::processEvents();
    }

    void inspectLineEdit(QLineEdit* edit, const QWidget* root) {
        const QString text = edit->text();
        // The line edit inside an editable combo box is left to inspectCombo, which measures the
        // same text.
        if (text.isEmpty() || m_mayElide.contains(edit->objectName()) ||
            qobject_cast<QComboBox*>(edit->parentWidget()))
            return;
        checkSize(edit, edit->font(), text);
        QStyleOptionFrame option;
        option.initFrom(edit);
        // Text margins and another 2 px on each side come off: 100 px of contents without margins
        // leave 96 for the text.
        const QRect room = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit)
                               .adjusted(edit->textMargins().left() + 2, 0, -edit->textMargins().right() - 2, 0);
        if (edit->fontMetrics().horizontalAdvance(text) > room.width())
            add(edit, text, QStringLiteral("shows only its start in %1 px").arg(room.width()));
        (void)root;
    }

    // Goes through the cells first and then, for tables and trees, the column heads. The caller
    // passes `where`, because a popup list is reported under the name of its combo box.
    void inspectView(QAbstractItemView* view, const QString& where) {
        QAbstractItemModel* model = view->model();
        if (!model)
            return;
        const auto* table = qobject_cast<QTableView*>(view);
        const auto* tree = qobject_cast<QTreeView*>(view);
        // Looks at no more than the first 400 rows directly under the root index; the children of
        // tree nodes are not visited.
        const int rows = std::min(model->rowCount(view->rootIndex()), 400);
        const int columns = model->columnCount(view->rootIndex());
        for (int r = 0; r < rows; ++r) {
            if ((table && table->isRowHidden(r)) || (tree && tree->isRowHidden(r, view->rootIndex())))
                continue;
            for (int c = 0; c < columns; ++c) {
                if ((table && table->isColumnHidden(c)) || (tree && tree->isColumnHidden(c)))
                    continue;
                // A list view shows only its model column, so other columns would be measured
                // without being on screen.
                if (const auto* list = qobject_cast<QListView*>(view); list && c != list->modelColumn())
                    continue;
                const QModelIndex index = model->index(r, c, view->rootIndex());
                const QString text = index.data(Qt::DisplayRole).toString();
                if (text.trimmed().isEmpty())
                    continue;
                // An item without a rectangle takes up no room in the view, so there is nothing to
                // compare its text with.
                const QRect rect = view->visualRect(index);
                if (rect.isEmpty())
                    continue;
                QFont font = view->font();
                if (const QVariant f = index.data(Qt::FontRole); f.isValid())
                    font = f.value<QFont>();
                const double px = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
                if (px + 0.01 < m_smallest)
                    m_found.append({where, text, QStringLiteral("is set at %1 px, below %2").arg(px).arg(m_smallest)});
                // The hint comes from the view's delegate, so it covers the space the delegate
                // wants around the text and not only the letters.
                const QSize need = view->sizeHintForIndex(index);
                const QFontMetrics fm(font);
                // A cell that wraps or holds a line break may be narrower than its text, so it is
                // judged by height alone, with one pixel of tolerance.
                const bool wraps = (table && table->wordWrap()) || (tree && tree->wordWrap()) ||
                                   text.contains(u'\n');
                if (!wraps && need.width() > rect.width())
                    m_found.append({where, text, QStringLiteral("needs %1 px, its column has %2 (row %3)")
                                                     .arg(need.width()).arg(rect.width()).arg(r)});
                else if (fm.height() > rect.height() || (wraps && need.height() > rect.height() + 1))
                    m_found.append({where, text, QStringLiteral("needs %1 px of height, its row has %2")
                                                     .arg(std::max(fm.height(), need.height())).arg(rect.height())});
            }
        }
        if (!table && !tree)
            return;
        QHeaderView* header = table ? table->horizontalHeader() : tree->header();
        if (!header || !header->isVisible())
            return;
        const QFontMetrics fm(header->font());
        const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        for (int c = 0; c < columns; ++c) {
            if (header->isSectionHidden(c))
                continue;
            const QString text = model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
            if (text.trimmed().isEmpty())
                continue;
            checkSize(header, header->font(), text);
            int need = 0;
            for (const QString& line : text.split(u'\n'))
                need = std::max(need, fm.horizontalAdvance(line));
            // The style's margin is needed on both sides: a head of 60 px with a margin of 4 needs
            // a section of 68.
            need += 2 * margin;
            if (need > header->sectionSize(c))
                m_found.append({where + QStringLiteral(" head"), text,
                                QStringLiteral("needs %1 px, has %2").arg(need).arg(header->sectionSize(c))});
        }
    }

    void inspectTabs(QTabBar* bar) {
        for (int i = 0; i < bar->count(); ++i) {
            const QString text = bar->tabText(i);
            if (!bar->isTabVisible(i) || text.isEmpty())
                continue;
            checkSize(bar, bar->font(), text);
            const QRect r = bar->tabRect(i);
            // The whole tab must lie inside the bar, so one that is only partly scrolled out is
            // reported too.
            if (!bar->rect().contains(r))
                add(bar, text, QStringLiteral("is out of sight: the tab strip must scroll to it"));
        }
    }

    void inspectDrawn(QWidget* control) {
        ui::ChartText::forgetShapes();
        QImage image(control->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        // Has to exist before render, as the painters report to it while they draw. The image only
        // gives them something to paint on; its pixels are not read.
        PlacedTextLog log;
        control->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        const QList<PlacedTextLog::Text> texts = log.texts();
        const QRectF bounds(QPointF(0, 0), QSizeF(control->size()));
        for (qsizetype i = 0; i < texts.size(); ++i) {
            const PlacedTextLog::Text& a = texts[i];
            if (a.pixelSize + 0.01 < m_smallest)
                add(control, a.text, QStringLiteral("is drawn at %1 px, below the theme's smallest %2 px")
                                         .arg(a.pixelSize, 0, 'f', 1).arg(m_smallest));
            // Half a pixel of tolerance on each side: in a drawing 300 px wide a box ending at
            // 300.4 passes and one ending at 300.6 does not.
            if (!bounds.adjusted(-0.5, -0.5, 0.5, 0.5).contains(a.box()))
                add(control, a.text, QStringLiteral("leaves the drawing"));
            // A text box overlaps another when their ink boxes share more than a sliver.
            const QPolygonF inner = shrunk(a.outline);
            // Starting after the current text compares each pair once; the fault is reported under
            // the earlier text of the two.
            for (qsizetype j = i + 1; j < texts.size(); ++j) {
                const PlacedTextLog::Text& b = texts[j];
                if (b.text == a.text && b.outline.boundingRect().intersects(a.box()))
                    continue; // the clusters of one curved name
                const QRectF both = inner.intersected(shrunk(b.outline)).boundingRect();
                if (both.width() > 0.5 && both.height() > 0.5)
                    add(control, a.text, QStringLiteral("overlaps \"%1\"").arg(b.text));
            }
            // The search stops at the first line that meets the text, and likewise for the
            // markers, so a text gets at most one fault of each kind.
            for (const QLineF& line : log.lines())
                if (crosses(line, inner)) {
                    add(control, a.text, QStringLiteral("lies under a line of the drawing"));
                    break;
                }
            for (const QRectF& marker : log.markers())
                if (inner.boundingRect().intersects(marker)) {
                    add(control, a.text, QStringLiteral("lies under a marker of the drawing"));
                    break;
                }
        }
    }

    // The ink box less a pixel on each side: boxes that only touch do not overlap.
    static QPolygonF shrunk(const QPolygonF& outline) {
        const QRectF r = outline.boundingRect();
        // Five points with corners 0 and 3 on one x, or 0 and 1 on one y, are taken for an upright
        // closed rectangle, which can be shrunk side by side. The result is again closed with five
        // points.
        if (outline.size() == 5 && (outline[0].x() == outline[3].x() || outline[0].y() == outline[1].y()))
            return QPolygonF(r.adjusted(1, 1, -1, -1));
        QPolygonF out;
        const QPointF c = r.center();
        // For other outlines each point moves one pixel towards the centre. pointAt takes a
        // fraction of the line, so at a distance of 20 it is 1/20 = 0.05. Points within 1.5 px of
        // the centre stay, which keeps them from passing it and avoids dividing by zero.
        for (const QPointF& p : outline) {
            const QLineF toward(p, c);
            out << (toward.length() > 1.5 ? toward.pointAt(1.0 / toward.length()) : p);
        }
        return out;
    }

    // True if an end of the line lies inside the area or the line cuts an edge. The loop joins
    // neighbouring points only, so the outline must repeat its first point at the end for the last
    // edge to count.
    static bool crosses(const QLineF& line, const QPolygonF& area) {
        if (area.containsPoint(line.p1(), Qt::OddEvenFill) || area.containsPoint(line.p2(), Qt::OddEvenFill))
            return true;
        for (qsizetype k = 0; k + 1 < area.size(); ++k)
            if (line.intersects(QLineF(area[k], area[k + 1]), nullptr) == QLineF::BoundedIntersection)
                return true;
        return false;
    }

    void inspectWidget(QWidget* w, const QWidget* root) {
        if (!shows(w, root))
            return;
        // The first matching class decides, so a widget gets one of these checks. Header views are
        // item views too, but are left out because inspectView measures them together with their
        // table or tree.
        if (auto* label = qobject_cast<QLabel*>(w))
            inspectLabel(label, root);
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            inspectButton(button, root);
        else if (auto* combo = qobject_cast<QComboBox*>(w))
            inspectCombo(combo, root);
        else if (auto* edit = qobject_cast<QLineEdit*>(w))
            inspectLineEdit(edit, root);
        else if (auto* view = qobject_cast<QAbstractItemView*>(w); view && !qobject_cast<QHeaderView*>(w))
            inspectView(view, pathOf(view));
        else if (auto* bar = qobject_cast<QTabBar*>(w))
            inspectTabs(bar);
        // inherits compares class names, namespace included, along the chain of base classes.
        // Derived controls therefore match as well, and this header does not need the controls'
        // own headers.
        for (const QString& kind : drawnControls)
            if (w->inherits(kind.toLatin1().constData()))
                inspectDrawn(w);
    }

    QStringList m_mayElide;
    // Starts above real font sizes so that the first theme size replaces it. If the theme had no
    // such key it would stay, and the size checks would report every text.
    double m_smallest = 1e9;
    QList<CutText> m_found;
};

} // namespace nv::test
