#include "Views/Controls/FixedChoiceBox.h"

#include "Services/Localization/LocalizationService.h"
#include "Views/Binding/ThemeBind.h"

#include <QComboBox>

namespace nv::ui {

QComboBox* FixedChoiceBox::create(const QStringList& keys, int minimumWidth) {
    auto* box = new QComboBox;
    box->setMinimumSize(minimumWidth, 40);
    ThemeBind::text(box, QStringLiteral("NvFontSizeToolbar"), {});
    for (const QString& key : keys) {
        box->addItem(QString());
        const int index = box->count() - 1;
        auto relabel = [box, index, key] { box->setItemText(index, LocalizationService::getString(key)); };
        relabel();
        QObject::connect(&LocalizationService::events(), &LocalizationEvents::languageChanged, box, relabel);
    }
    return box;
}

} // namespace nv::ui
