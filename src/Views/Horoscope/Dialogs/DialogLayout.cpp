#include "Views/Horoscope/Dialogs/DialogLayout.h"

#include "Services/Localization/LocalizationService.h"
#include "Services/Ui/UiThemeManager.h"
#include "Views/Binding/Bind.h"
#include "Views/Binding/ThemeBind.h"
#include "Views/Controls/NumericStepper.h"
#include "Views/Controls/WholeTextWidth.h"

#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace nv::ui {

namespace {

// Room left on the screen for the window frame, the margins and the buttons.
constexpr int reservedHeight = 120;

class FittingScrollArea final : public QScrollArea {
public:
    explicit FittingScrollArea(QWidget* parent)
        : QScrollArea(parent) {
        setWidgetResizable(true);
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }

    QSize sizeHint() const override {
        if (!widget())
            return QScrollArea::sizeHint();
        // A form of fixed width keeps it, whatever its contents would like.
        QSize wanted = widget()->sizeHint().expandedTo(widget()->minimumSize()).boundedTo(widget()->maximumSize());
        const QScreen* display = screen();
        const int room = display ? display->availableGeometry().height() - reservedHeight : wanted.height();
        if (wanted.height() > room) {
            wanted.setHeight(room);
            wanted.rwidth() += verticalScrollBar()->sizeHint().width();
        }
        return wanted;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A relabelled form asks for another size; the dialog follows it.
        if (watched == widget() && event->type() == QEvent::LayoutRequest)
            updateGeometry();
        return QScrollArea::eventFilter(watched, event);
    }
};

} // namespace

namespace {

/// A row short of room squeezes its buttons down to their minimum; this one's minimum holds its text,
/// in either language and at any text size.
class WholeTextButton : public QPushButton {
public:
    WholeTextButton(QWidget* parent, int minimumWidth)
        : QPushButton(parent)
        , m_minimumWidth(minimumWidth) {}
    [[nodiscard]] QSize minimumSizeHint() const override {
        const QSize hint = sizeHint();
        return {std::max(m_minimumWidth, hint.width()), QPushButton::minimumSizeHint().height()};
    }

private:
    int m_minimumWidth;
};

} // namespace

QPushButton* DialogLayout::button(QWidget* parent, const char* objectName, const QString& key,
                                  int minimumWidth) {
    auto* button = new WholeTextButton(parent, minimumWidth);
    button->setObjectName(QLatin1String(objectName));
    button->setAutoDefault(false);
    Bind::text(button, key);
    return button;
}

QHBoxLayout* DialogLayout::buttonRow(int topMargin, std::initializer_list<QPushButton*> buttons) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, topMargin, 0, 0);
    row->setSpacing(8);
    row->addStretch(1);
    for (QPushButton* button : buttons)
        row->addWidget(button);
    return row;
}

NumericStepper* DialogLayout::stepper(QWidget* parent, const char* name, int minimum, int maximum,
                                      std::optional<int> value) {
    auto* field = new NumericStepper(parent);
    field->setObjectName(QLatin1String(name));
    field->setMinimum(minimum);
    field->setMaximum(maximum);
    field->textBox()->setSizePolicy(QSizePolicy::Ignored, field->textBox()->sizePolicy().verticalPolicy());
    if (value)
        field->setValue(Decimal(*value));
    return field;
}

namespace {

/// A short list never narrower than its rows as the style sheet draws them: the box's own size hint
/// leaves out part of the sheet's padding, which cut a Sinhala direction at large text.
class WholeRowsBox : public QComboBox {
public:
    using QComboBox::QComboBox;
    [[nodiscard]] QSize sizeHint() const override { return whole(QComboBox::sizeHint()); }
    [[nodiscard]] QSize minimumSizeHint() const override { return whole(QComboBox::minimumSizeHint()); }

private:
    [[nodiscard]] QSize whole(QSize hint) const {
        return hint.expandedTo(QSize(WholeTextWidth::comboBox(this), 0));
    }
};

} // namespace

QComboBox* DialogLayout::choice(QWidget* parent, const char* name, const char* positive,
                                const char* negative) {
    auto* box = new WholeRowsBox(parent);
    box->setObjectName(QLatin1String(name));
    box->addItems({QLatin1String(positive), QLatin1String(negative)});
    box->setCurrentIndex(0);
    return box;
}

QComboBox* DialogLayout::localizedChoice(QWidget* parent, const char* name, const char* positiveKey,
                                         const char* negativeKey) {
    QComboBox* box = choice(parent, name, positiveKey, negativeKey);
    // Measured anew for each language's words, not only for those of the first showing.
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    const QString keys[] = {QLatin1String(positiveKey), QLatin1String(negativeKey)};
    const auto relabel = [box, keys] {
        for (int i = 0; i < 2; ++i)
            box->setItemText(i, LocalizationService::getString(keys[i]));
    };
    relabel();
    QObject::connect(&LocalizationService::events(), &LocalizationEvents::languageChanged, box, relabel);
    return box;
}

QLabel* DialogLayout::label(QWidget* parent, const char* key) {
    auto* text = new QLabel(parent);
    Bind::text(text, QLatin1String(key));
    return text;
}

QLabel* DialogLayout::columnHeading(QWidget* parent, const char* key) {
    QLabel* text = label(parent, key);
    ThemeBind::text(text, QStringLiteral("NvFontSizeDense"), {}, 700);
    return text;
}

QVBoxLayout* DialogLayout::group(QWidget* parent, QVBoxLayout* into, const char* name,
                                 const char* headingKey) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(QLatin1String(name));
    ThemeBind::onEveryTheme(frame, [frame] {
        frame->setStyleSheet(
            QStringLiteral("#%1 { border: 1px solid %2; border-radius: 4px; }")
                .arg(frame->objectName(), ThemeBind::colorText(QStringLiteral("NvSubtleBorderBrush"))));
    });
    auto* rows = new QVBoxLayout(frame);
    rows->setContentsMargins(8, 8, 8, 8);
    rows->setSpacing(8);
    QLabel* heading = label(frame, headingKey);
    ThemeBind::text(heading, {}, {}, 600);
    rows->addWidget(heading);
    into->addWidget(frame);
    return rows;
}

QGridLayout* DialogLayout::grid(int columnSpacing, int rowSpacing) {
    auto* layout = new QGridLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setHorizontalSpacing(columnSpacing);
    layout->setVerticalSpacing(rowSpacing);
    return layout;
}

QVBoxLayout* DialogLayout::formDialog(QDialog* dialog, const QString& titleKey) {
    Bind::windowTitle(dialog, titleKey);
    ThemeBind::text(dialog, QStringLiteral("NvFontSizeDense"), {});
    auto* outer = new QVBoxLayout(dialog);
    outer->setContentsMargins(12, 12, 12, 12);
    outer->setSpacing(0);
    outer->setSizeConstraint(QLayout::SetFixedSize);
    auto* form = new QWidget;
    form->setObjectName(QStringLiteral("Form"));
    auto* rows = new QVBoxLayout(form);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(12);
    auto* scroller = new FittingScrollArea(dialog);
    scroller->setWidget(form);
    outer->addWidget(scroller);
    return rows;
}

} // namespace nv::ui
