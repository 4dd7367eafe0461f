#include "Views/Controls/FixedChoiceBox.h"

#include "Services/Localization/LocalizationService.h"
#include "Views/Binding/ThemeBind.h"
#include "Views/Controls/WholeTextWidth.h"

#include <QComboBox>
#include <QEvent>
#include <QFont>

#include <algorithm>
#include <optional>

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

    /// Drops the measures of the texts it had (a new policy drops the box's own), and leaves the timer
    /// that starts idle.
    void measureTextsAgain() {
        m_whole.reset();
        setSizeAdjustPolicy(QComboBox::AdjustToContents);
        setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
    }
    [[nodiscard]] QSize minimumSizeHint() const override {
        // The box's own hint leaves out part of the style sheet's padding. Its layouts ask many times a
        // pass, and each measure shapes every item's text: kept for the texts, font and height it was
        // taken with.
        if (!m_whole || m_whole->font != font() || m_whole->height != height())
            m_whole = Whole{WholeTextWidth::comboBox(this), font(), height()};
        const int whole = std::max(QComboBox::sizeHint().width(), m_whole->width);
        return QSize(whole, 40).expandedTo(QSize(m_minimumWidth, 40));
    }
    [[nodiscard]] QSize sizeHint() const override { return minimumSizeHint(); }

protected:
    void changeEvent(QEvent* event) override {
        // A new sheet may pad the field otherwise.
        if (event->type() == QEvent::StyleChange)
            m_whole.reset();
        QComboBox::changeEvent(event);
    }

private:
    struct Whole {
        int width = 0;
        QFont font;
        int height = 0;
    };
    int m_minimumWidth;
    mutable std::optional<Whole> m_whole;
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
