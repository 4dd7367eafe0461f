#pragma once

#include <QWidget>

namespace nv::ui {

/// One page showing every application style class and the shell's small controls, so a theme can
/// be reviewed at a glance. Widgets that tests sample carry object names.
class StyleGallery : public QWidget {
    Q_OBJECT
public:
    explicit StyleGallery(QWidget* parent = nullptr);
};

} // namespace nv::ui
