#pragma once

#include <QTableView>

namespace nv::ui {

/// A dashboard widget's table, which lays out its headers and scroll bars only once it shows. A widget is
/// built, styled and placed in its cell before it is first shown, and every font and sheet that reaches the
/// table on the way had it measure each of its headings and, where rows fit their contents, every cell,
/// in a state that is gone by the first paint. It lays them out when it first shows, before anything that
/// watches it sees it shown; from then on as any table does.
class MeasuredTableView : public QTableView {
    Q_OBJECT
public:
    explicit MeasuredTableView(QWidget* parent = nullptr);

protected:
    void updateGeometries() override;
    bool viewportEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void shown();

    bool m_shown = false;
    bool m_geometriesPending = false;
};

} // namespace nv::ui
