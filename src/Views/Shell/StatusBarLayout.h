#pragma once

#include <QLayout>

namespace nv::ui {

/// The status bar's three parts: the message line above the summary line, and the controls at the
/// right. When the message line and the controls do not fit side by side, the message line takes the
/// whole first line and the summary shares the second with the controls, so the message is read whole
/// while the bar grows by one text line only.
class StatusBarLayout : public QLayout {
    Q_OBJECT
public:
    StatusBarLayout(int spacing, QWidget* parent = nullptr);
    ~StatusBarLayout() override;

    /// Items in this order: the message line, the summary line, the controls; a fourth is refused.
    void addItem(QLayoutItem* item) override;
    [[nodiscard]] int count() const override;
    [[nodiscard]] QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    [[nodiscard]] Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    void setGeometry(const QRect& rect) override;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSize() const override;

    /// Whether the message line stands beside the controls at this outer width.
    [[nodiscard]] bool messageBesideControls(int width) const;

private:
    enum Part { Message, Summary, Controls, PartCount };
    [[nodiscard]] QSize hint(Part part) const;
    [[nodiscard]] int minimumWidth(Part part) const;
    [[nodiscard]] int innerWidth(int width) const;

    QLayoutItem* m_items[PartCount] = {};
};

} // namespace nv::ui
