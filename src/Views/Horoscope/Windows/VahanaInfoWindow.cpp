/*
 * Lays out a title band, a line on Saturn and two blocks of heading, name and result, then fills
 * them from the model. The constructor creates all the labels, so setDataContext can write to them
 * without checks. Title and headings are bound by text key, while the five value labels take the
 * model's strings as they are at the call; later changes in the model show up after another
 * setDataContext.
 */
#include "Views/Horoscope/Windows/VahanaInfoWindow.h"

#include "ViewModels/Horoscope/VahanaInfoViewModel.h"
#include "Views/Binding/Bind.h"
#include "Views/Binding/ThemeBind.h"
#include "Views/Horoscope/Windows/InfoWindowParts.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace nv::ui {

namespace {

QLabel* vahanaLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

/// A heading, the vehicle's name at 16 in the accent colour, and what it brings, wrapping.
void addBlock(QVBoxLayout* content, QWidget* parent, const QString& headingKey, QLabel*& name,
              QLabel*& result) {
    auto* block = new QVBoxLayout;
    block->setSpacing(5);
    QLabel* heading = vahanaLabel(parent);
    Bind::text(heading, headingKey);
    ThemeBind::text(heading, {}, QStringLiteral("NvTextPrimaryBrush"), 700);
    // The new label is stored straight in the caller's member through the reference, which is how
    // setDataContext reaches it later.
    name = vahanaLabel(parent);
    name->setObjectName(QStringLiteral("VahanaName"));
    // The capture copies the pointer itself, so the callback stays valid after this function and
    // its reference parameter are gone.
    ThemeBind::onEveryTheme(name, [name] {
        name->setStyleSheet(QStringLiteral("font-size: 16px; color: %1;")
                                .arg(ThemeBind::colorText(QStringLiteral("NvAccentBrush"))));
    });
    result = vahanaLabel(parent);
    result->setWordWrap(true);
    ThemeBind::text(result, {}, QStringLiteral("NvTextPrimaryBrush"));
    block->addWidget(heading);
    block->addWidget(name);
    block->addWidget(result);
    content->addLayout(block);
}

} // namespace

VahanaInfoWindow::VahanaInfoWindow(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("VahanaInfoWindow"));
    resize(500, 400);
    Bind::windowTitle(this, QStringLiteral("NvString.Window.Vahana.Title"));
    ThemeBind::background(this, QStringLiteral("NvMainBackgroundBrush"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // No scrolling: what does not fit is cut at the window's lower edge.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    QLabel* title = InfoWindowParts::band(layout, this, QStringLiteral("NvPanelHeaderBrush"),
                                          QStringLiteral("NvTextPrimaryBrush"), 18, 600, 12);
    Bind::text(title, QStringLiteral("NvString.Window.Vahana.Title"));

    auto* content = new QVBoxLayout;
    content->setContentsMargins(20, 20, 20, 20);
    content->setSpacing(15);
    m_saturn = vahanaLabel(this);
    m_saturn->setObjectName(QStringLiteral("SaturnNakshatraInfo"));
    // Copies the label pointer into the callback, which then does not depend on the window object.
    ThemeBind::onEveryTheme(m_saturn, [saturn = m_saturn] {
        saturn->setStyleSheet(QStringLiteral("font-style: italic; color: %1;")
                                  .arg(ThemeBind::colorText(QStringLiteral("NvTextSecondaryBrush"))));
    });
    content->addWidget(m_saturn);
    auto* separator = new QFrame(this);
    separator->setFrameShape(QFrame::HLine);
    content->addWidget(separator);
    addBlock(content, this, QStringLiteral("NvString.Window.Vahana.ByTransit"), m_transitName,
             m_transitResult);
    addBlock(content, this, QStringLiteral("NvString.Window.Vahana.ByBirth"), m_natalName, m_natalResult);
    // Takes up the spare height, so the blocks stay together at the top instead of spreading out.
    content->addStretch(1);
    layout->addLayout(content, 1);

    // Comes last because the position is worked out from the size set above.
    InfoWindowParts::centreOnScreen(this);
}

void VahanaInfoWindow::setDataContext(QObject* model) {
    m_model = model;
    auto* vahana = qobject_cast<VahanaInfoViewModel*>(model);
    // A null model or one of another type clears all five labels, so no text of an earlier model
    // stays behind. Unlike the windows that fill once, this one can be given a new model at any
    // time.
    m_saturn->setText(vahana ? vahana->saturnNakshatraInfo() : QString());
    m_transitName->setText(vahana ? vahana->transitVahanaName() : QString());
    m_transitResult->setText(vahana ? vahana->transitVahanaResult() : QString());
    m_natalName->setText(vahana ? vahana->natalVahanaName() : QString());
    m_natalResult->setText(vahana ? vahana->natalVahanaResult() : QString());
}

} // namespace nv::ui
