#pragma once

// The two languages at the normal and the largest text size, as test data rows, and the setting of one
// row for the length of a test: texts must read whole in each.

#include "Services/Localization/LocalizationService.h"
#include "Services/Ui/UiThemeManager.h"

#include <QApplication>
#include <QTest>

namespace nv::test {

/// Rows "en at 100%" … "si-LK at 130%" with the columns `language` (QString) and `scale` (double).
inline void addLanguageAndTextSizeRows() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<double>("scale");
    for (const char* language : {"en", "si-LK"})
        for (const double scale : {1.0, 1.3})
            QTest::addRow("%s at %d%%", language, qRound(scale * 100))
                << QString::fromLatin1(language) << scale;
}

/// Applies the row's language and text size (in the Night theme) and goes back to English at 100 %.
class LanguageAndTextSize {
public:
    LanguageAndTextSize(const QString& language, double scale) {
        LocalizationService::apply(language);
        ui::UiThemeManager::apply(qApp, QStringLiteral("nv-dark"), scale);
    }
    ~LanguageAndTextSize() {
        LocalizationService::apply(QStringLiteral("en"));
        ui::UiThemeManager::apply(qApp, QStringLiteral("nv-dark"), 1.0);
    }
    LanguageAndTextSize(const LanguageAndTextSize&) = delete;
    LanguageAndTextSize& operator=(const LanguageAndTextSize&) = delete;
};

} // namespace nv::test
