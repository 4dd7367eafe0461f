#pragma once

#include <QTranslator>

#include <span>

class QCoreApplication;

namespace nv {

/// Qt's own dialogs and menus (the file dialog, a text box's context menu, the buttons Qt labels)
/// in the applied language: a translator that finds their English in the program's text tables.
/// In English it answers nothing, so Qt keeps its own texts with their mnemonics.
class QtOwnTexts final : public QTranslator {
public:
    /// One of Qt's texts, in the context Qt asks for it, and the key whose text replaces it.
    struct Entry {
        const char* context;
        const char* source;
        const char* key;
    };

    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override;
    bool isEmpty() const override { return false; }

    /// Every text it answers; the English text of each key is the source without its '&'.
    static std::span<const Entry> entries();
    /// Installs the one translator on `application`; a second call does nothing.
    static void install(QCoreApplication* application);
};

} // namespace nv
