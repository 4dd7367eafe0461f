#include "Views/Controls/FixedChoiceBox.h"

#include "Services/Localization/LocalizationService.h"
#include "Views/Binding/ThemeBind.h"
#include "Views/Controls/WholeTextWidth.h"

#include <QComboBox>

#include <algorithm>

namespace nv::ui {

namespace {

/// Never narrower than its longest item, in either language and at any text size: the given width is
/// where it starts.
class WholeChoiceBox : public QComboBox {
public:
    WholeChoiceBox(int minimumWidth, QWidget* parent)
        : QComboBox(parent)
        , m_minimumWidth(minimumWidth) {
        // Its text size first: the policy makes the list, which a later restyle would reach again.
        ThemeBind::text(this, QStringLiteral("NvFontSizeToolbar"), {});
        setSizeAdjustPolicy(QComboBox::AdjustToContents);
        setMinimumHeight(40);
    }
    [[nodiscard]] QSize minimumSizeHint() const override {
        // The box's own hint leaves out part of the style sheet's padding.
        const int whole = std::max(QComboBox::sizeHint().width(), WholeTextWidth::comboBox(this));
        return QSize(whole, 40).expandedTo(QSize(m_minimumWidth, 40));
    }
    [[nodiscard]] QSize sizeHint() const override { return minimumSizeHint(); }

private:
    int m_minimumWidth;
};

} // namespace

QComboBox* FixedChoiceBox::create(const QStringList& keys, int minimumWidth, QWidget* parent) {
    auto* box = new WholeChoiceBox(minimumWidth, parent);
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
