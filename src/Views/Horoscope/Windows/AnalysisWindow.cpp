/*
 * Shows a titled text in a window with a scrolling, selectable body and a Close button. The
 * constructor builds the labels empty; setDataContext then binds the model's title and content
 * properties by name, so the text arrives through the bindings. The body's font comes from its own
 * style sheet, which monospacedSheet builds partly from the theme's resources and which is
 * therefore set anew for every theme.
 */
#include "Views/Horoscope/Windows/AnalysisWindow.h"

#include "Services/Ui/UiThemeManager.h"
#include "Views/Binding/Bind.h"
#include "Views/Binding/ThemeBind.h"
#include "Views/Horoscope/Dialogs/DialogLayout.h"
#include "Views/Horoscope/Windows/InfoWindowParts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace nv::ui {

namespace {

// The application sheet names the text font for every widget, so the monospaced list goes in a sheet too.
// "Monospace" is only a font-configuration alias, unknown to Qt's own list of families: the system's
// fixed font, as resolved, stands for it.
QString monospacedSheet() {
    QStringList families{QStringLiteral("\"Consolas\""),
                         QLatin1Char('"') +
                             QFontInfo(QFontDatabase::systemFont(QFontDatabase::FixedFont)).family() +
                             QLatin1Char('"')};
    // The theme's families come last, as fallbacks for characters the monospaced fonts lack. With
    // two of them the list has four quoted names, tried in order; with none it ends at the
    // system's fixed font.
    for (const QString& family :
         UiThemeManager::resources().value(QStringLiteral("NvFontFamily")).toStringList())
        families.append(QLatin1Char('"') + family + QLatin1Char('"'));
    return QStringLiteral("padding: 20px; font-family: %1;").arg(families.join(QStringLiteral(", ")));
}

} // namespace

AnalysisWindow::AnalysisWindow(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("AnalysisWindow"));
    resize(600, 500);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_title = InfoWindowParts::band(layout, this, QStringLiteral("NvAccentBrush"),
                                    QStringLiteral("NvTextOnAccentBrush"), 16, 700, 10);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("ContentScroll"));
    // The label takes the viewport's width, so long lines wrap and the text scrolls downwards.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    m_content = new QLabel(scroll);
    m_content->setObjectName(QStringLiteral("Content"));
    // Markup characters in the text appear as typed instead of being read as rich text.
    m_content->setTextFormat(Qt::PlainText);
    m_content->setWordWrap(true);
    m_content->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_content->setTextInteractionFlags(Qt::TextSelectableByMouse);
    ThemeBind::onEveryTheme(m_content, [this] { m_content->setStyleSheet(monospacedSheet()); });
    scroll->setWidget(m_content);
    layout->addWidget(scroll, 1);

    QPushButton* close = DialogLayout::button(this, "CloseButton", QStringLiteral("NvString.Action.Close"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->setContentsMargins(10, 10, 10, 10);
    buttonRow->addStretch(1);
    buttonRow->addWidget(close);
    layout->addLayout(buttonRow);

    InfoWindowParts::centreOnScreen(this);
}

void AnalysisWindow::setDataContext(QObject* model) {
    m_model = model;
    // Without a model nothing is bound and the labels are left as they are.
    if (!model)
        return;
    Bind::oneWay(model, "title", m_title, "text");
    Bind::oneWay(model, "title", this, "windowTitle");
    Bind::oneWay(model, "content", m_content, "text");
}

} // namespace nv::ui
