#pragma once

#include <QWidget>

namespace nv::ui {

/// Stands in for a view or toolbar that is not built yet: it carries the view's name as its object
/// name and says what will be shown there.
class PlaceholderView : public QWidget {
    Q_OBJECT
public:
    PlaceholderView(const QString& name, const QString& description, bool toolbar, QWidget* parent = nullptr);
};

} // namespace nv::ui
