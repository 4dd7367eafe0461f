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
        // Measured from its texts as a box adjusting to its contents is, but measured again only when
        // relabelled: such a box also resizes itself to its hint and repaints on a timer after every new
        // text, a frame after the language switch that relabelled it, until its layout puts it back.
        setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
        setMinimumHeight(40);
    }

    /// Drops the measure of the texts it had (a new policy does), and leaves the timer that starts idle.
    void measureTextsAgain() {
        setSizeAdjustPolicy(QComboBox::AdjustToContents);
        setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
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
    for (qsizetype i = 0; i < keys.size(); ++i)
        box->addItem(QString());
    auto relabel = [box, keys] {
        for (qsizetype i = 0; i < keys.size(); ++i)
            box->setItemText(int(i), LocalizationService::getString(keys.at(i)));
        box->measureTextsAgain();
    };
    relabel();
    QObject::connect(&LocalizationService::events(), &LocalizationEvents::languageChanged, box, relabel);
    return box;
}

} // namespace nv::ui
