#include "Views/Horoscope/Dialogs/DialogLayout.h"

#include "Services/Localization/LocalizationService.h"
#include "Services/Ui/UiThemeManager.h"
#include "Views/Binding/Bind.h"
#include "Views/Binding/ThemeBind.h"
#include "Views/Controls/NumericStepper.h"
#include "Views/Controls/ScreenFit.h"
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
#include <QWindow>

#include <algorithm>

namespace nv::ui {

namespace {

// The screen a dialog opens on: over its parent until it is shown or placed somewhere itself.
QScreen* openingScreen(const QWidget* dialog) {
    const QWidget* parent = dialog->parentWidget();
    if (!parent || dialog->isVisible() || dialog->testAttribute(Qt::WA_Moved))
        return dialog->screen();
    return parent->screen();
}

// The window manager's frame lies outside a widget's geometry and is known only once a window has been
// framed: the dialog's own, else that of the window it opens over, as the program's windows are framed
// alike, unless that one is maximized or full screen, which hides the borders the dialog will have. A frame
// found too small would have the window manager move the dialog's title above the screen to show the rest;
// none known, the room the program leaves for a frame is left.
QMargins frameOf(const QWidget* dialog, const QScreen* display) {
    const auto frame = [](const QWidget* window) {
        const QRect outer = window->frameGeometry();
        const QRect inner = window->geometry();
        return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                        outer.bottom() - inner.bottom());
    };
    if (dialog->isVisible() && dialog->frameGeometry() != dialog->geometry())
        return frame(dialog);
    const QWidget* parent = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
    if (parent && parent->isVisible() &&
        !(parent->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return frame(parent);
    const QSize allowance = display->availableGeometry().size() - ScreenFit::room(display);
    const int side = allowance.width() / 2;
    return {side, allowance.height() - side, allowance.width() - side, side};
}

int heightOf(const QMargins& frame) {
    return frame.top() + frame.bottom();
}

class FittingScrollArea final : public QScrollArea {
public:
    explicit FittingScrollArea(QWidget* dialog)
        : QScrollArea(dialog) {
        setWidgetResizable(true);
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        dialog->installEventFilter(this);
    }

    QSize sizeHint() const override {
        if (!widget())
            return QScrollArea::sizeHint();
        // A form of fixed width keeps it, whatever its contents would like.
        QSize wanted = widget()->sizeHint().expandedTo(widget()->minimumSize()).boundedTo(widget()->maximumSize());
        const QScreen* display = openingScreen(parentWidget());
        if (!display)
            return wanted;
        m_beside = besideForm();
        // Never taller than the first frame it was sized for leaves: a window manager moves a dialog that
        // grows past the screen's bottom once shown, title and all, above the screen.
        m_frameHeight = std::max(m_frameHeight, heightOf(frameOf(parentWidget(), display)));
        const int room = std::max(0, display->availableGeometry().height() - m_frameHeight - m_beside);
        m_fills = wanted.height() > room;
        if (m_fills) {
            wanted.setHeight(room);
            wanted.rwidth() += verticalScrollBar()->sizeHint().width();
        }
        return wanted;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A relabelled form asks for another size; the dialog follows.
        if (watched == widget() && event->type() == QEvent::LayoutRequest)
            updateGeometry();
        // So does a dialog whose other rows have grown or shrunk since the form's height was set (a
        // language's text, or the style's font and padding, which the dialog takes only as it shows and
        // fixes its size), or whose own frame, known once the window manager has framed it (it moves the
        // dialog then), is taller than the one it was sized for. Asked only on a change, as the request
        // comes back to the dialog.
        const QEvent::Type type = event->type();
        if (watched == parentWidget() &&
            (type == QEvent::Show || type == QEvent::LayoutRequest || type == QEvent::Move) &&
            (besideForm() != m_beside || frameHeight() > m_frameHeight)) {
            updateGeometry();
            // The dialog's first frame already has its size.
            if (type == QEvent::Show)
                parentWidget()->layout()->activate();
        }
        // The style's padding reaches the rows as the dialog is polished, just before it first lays itself
        // out: the form's height is asked for again then, rather than in a second pass once shown.
        if (watched == parentWidget() && type == QEvent::ChildPolished && !parentWidget()->isVisible())
            updateGeometry();
        if (watched == parentWidget() && type == QEvent::Show && m_fills &&
            !parentWidget()->testAttribute(Qt::WA_Moved))
            placeOnScreen();
        return QScrollArea::eventFilter(watched, event);
    }

private:
    int frameHeight() const {
        const QScreen* display = openingScreen(parentWidget());
        return display ? heightOf(frameOf(parentWidget(), display)) : 0;
    }

    // A dialog as tall as the screen allows, centred over its parent on the parent's screen with its frame
    // on that screen. Qt's own placement, which it then leaves, takes the frame for its title bar alone and
    // centres over the parent's area even where that runs past the screen, which puts the frame's lower
    // edge below the screen's.
    void placeOnScreen() const {
        QWidget* dialog = parentWidget();
        const QWidget* parent = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
        QScreen* display = parent ? parent->screen() : dialog->screen();
        if (!display)
            return;
        const QRect free = display->availableGeometry();
        QRect outer = QRect(QPoint(), dialog->size()).marginsAdded(frameOf(dialog, display));
        outer.moveCenter(parent ? parent->geometry().center() : free.center());
        const auto within = [](int start, int length, int first, int room) {
            return std::max(first, std::min(start, first + room - length));
        };
        outer.moveTo(within(outer.x(), outer.width(), free.x(), free.width()),
                     within(outer.y(), outer.height(), free.y(), free.height()));
        if (QWindow* handle = dialog->windowHandle())
            handle->setScreen(display);
        dialog->move(outer.topLeft());
    }

    // The height the dialog's margins and its rows other than the form take, as its layout stacks them.
    int besideForm() const {
        const auto* rows = qobject_cast<const QBoxLayout*>(parentWidget()->layout());
        if (!rows)
            return 0;
        const QMargins margins = rows->contentsMargins() + parentWidget()->contentsMargins();
        int height = margins.top() + margins.bottom();
        int shown = 0;
        for (int i = 0; i < rows->count(); ++i) {
            QLayoutItem* row = rows->itemAt(i);
            shown += row->isEmpty() ? 0 : 1;
            if (row->widget() != this)
                height += row->sizeHint().height();
        }
        return height + std::max(0, rows->spacing()) * std::max(0, shown - 1);
    }

    // What the form's height was last set for: the rows beside it and the tallest frame yet; and whether
    // it was cut to the screen.
    mutable int m_beside = 0;
    mutable int m_frameHeight = 0;
    mutable bool m_fills = false;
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

QSize DialogLayout::room(const QWidget* dialog) {
    const QScreen* display = openingScreen(dialog);
    if (!display)
        return {};
    const QMargins frame = frameOf(dialog, display);
    return display->availableGeometry().size() - QSize(frame.left() + frame.right(), heightOf(frame));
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
