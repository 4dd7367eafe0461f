#pragma once

#include <QLayout>
#include <QList>

namespace nv::ui {

/// A layout of a fixed number of parts, each in its own slot in the order they were added; a part taken
/// out leaves its slot empty. The shell's own layouts place their parts by slot.
class SlotLayout : public QLayout {
    Q_OBJECT
public:
    explicit SlotLayout(int slotCount, QWidget* parent = nullptr);
    ~SlotLayout() override;

    /// Fills the first empty slot; with every slot taken the item is refused.
    void addItem(QLayoutItem* item) override;
    [[nodiscard]] int count() const override;
    [[nodiscard]] QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;

protected:
    [[nodiscard]] QLayoutItem* slotItem(int slot) const { return m_items.at(slot); }
    /// Whether the slot holds a part that shows.
    [[nodiscard]] bool shows(int slot) const;
    /// The part's size hint; 0 by 0 when it does not show.
    [[nodiscard]] QSize hint(int slot) const;
    /// The part's minimum width; 0 when it does not show.
    [[nodiscard]] int minimumWidth(int slot) const;
    void place(int slot, const QRect& area);
    /// Room the layout's own margins take across and down.
    [[nodiscard]] int marginsWidth() const;
    [[nodiscard]] int marginsHeight() const;

private:
    QList<QLayoutItem*> m_items;
};

} // namespace nv::ui
