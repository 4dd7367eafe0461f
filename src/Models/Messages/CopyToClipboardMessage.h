#pragma once

#include "Models/Messages/MessageText.h"

namespace nv {

/// Puts a text (a tab-separated table) on the clipboard as plain text.
struct CopyToClipboardMessage {
    QString text;

    bool operator==(const CopyToClipboardMessage&) const = default;
    QString toString() const {
        using namespace MessageText;
        return record("CopyToClipboardMessage", {member("Text", valueText(text))});
    }
};

} // namespace nv
