#pragma once

#include "Services/Ui/Clipboard.h"

namespace nv::ui {

/// The application's QClipboard.
class QtClipboard : public Clipboard {
public:
    void setText(const QString& text) override;
    void setImage(const QImage& image) override;
};

} // namespace nv::ui
