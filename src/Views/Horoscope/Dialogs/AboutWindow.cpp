/*
 * Lays out a fixed-size dialog: a logo beside the product name and version, a separator and an OK
 * button. The constructor builds everything once, and the logo alone is drawn again on each show,
 * because its pixel size depends on the screen.
 */
#include "Views/Horoscope/Dialogs/AboutWindow.h"

#include "Services/Localization/LocalizationService.h"
#include "Services/Shell/AppBrand.h"
#include "Views/Binding/Bind.h"
#include "Views/Binding/ThemeBind.h"
#include "Views/Horoscope/Dialogs/DialogLayout.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace nv::ui {

namespace {

constexpr int logoSide = 56;

} // namespace

AboutWindow::AboutWindow(QWidget* parent, const BuildMetadata& metadata)
    : QDialog(parent) {
    setObjectName(QStringLiteral("AboutWindow"));
    Bind::windowTitle(this, QStringLiteral("NvString.Menu.About"));

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(20, 20, 20, 20);
    outer->setSpacing(10);
    // Ties the dialog to its layout's size hint, so the user can't resize it and its width follows
    // from the head below.
    outer->setSizeConstraint(QLayout::SetFixedSize);

    auto* head = new QWidget(this);
    // 520 is the width of the whole window and 40 its left and right margins of 20 each, which
    // leaves 480 for the head.
    head->setFixedWidth(520 - 40);
    auto* headRow = new QHBoxLayout(head);
    headRow->setContentsMargins(0, 0, 0, 0);
    headRow->setSpacing(14);
    m_logo = new QLabel(head);
    m_logo->setObjectName(QStringLiteral("Logo"));
    m_logo->setFixedSize(logoSide, logoSide);
    showLogo();
    headRow->addWidget(m_logo);
    auto* names = new QVBoxLayout;
    names->setSpacing(2);
    auto* product = new QLabel(QStringLiteral("Nerivale Cloud"), head);
    product->setObjectName(QStringLiteral("ProductName"));
    product->setStyleSheet(QStringLiteral("font-size: 22px; font-weight: 600;"));
    names->addWidget(product);
    m_versionText = new QLabel(head);
    m_versionText->setObjectName(QStringLiteral("VersionText"));
    m_versionText->setTextFormat(Qt::PlainText);
    ThemeBind::text(m_versionText, {}, QStringLiteral("NvTextMutedBrush"));
    // Built once: it keeps the language it was opened in.
    m_versionText->setText(LocalizationService::getString(QStringLiteral("NvString.About.Version")) +
                           QLatin1Char(' ') + AppBrand::version(metadata) + QStringLiteral("  •  Marvessa"));
    names->addWidget(m_versionText);
    headRow->addLayout(names, 1);
    headRow->setAlignment(names, Qt::AlignVCenter);
    outer->addWidget(head);

    auto* separator = new QFrame(this);
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);
    outer->addWidget(separator);

    QPushButton* ok = DialogLayout::button(this, "OkButton", QStringLiteral("NvString.Action.Ok"));
    ok->setDefault(true);
    outer->addWidget(ok, 0, Qt::AlignRight);
    // OK is the cancel button too: Escape (reject) closes the window as OK does, with no result.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

// Needs m_logo to exist, so the constructor calls it only after making the label. A picture that
// is null leaves the label as it was.
void AboutWindow::showLogo() {
    // Drawn from the large picture at the screen's pixel density, so it stays sharp on any display.
    const qreal ratio = devicePixelRatioF();
    QPixmap picture = QPixmap::fromImage(AppBrand::logoImage());
    if (picture.isNull())
        return;
    // Scaled in device pixels: at a ratio of 2 the picture fits a 112 by 112 box, at 1.5 one of 84
    // by 84.
    picture =
        picture.scaled(QSize(logoSide, logoSide) * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // Tells Qt that those 112 pixels cover 56 logical ones; without it the picture would be drawn
    // too large for the label.
    picture.setDevicePixelRatio(ratio);
    m_logo->setPixmap(picture);
}

void AboutWindow::showEvent(QShowEvent* event) {
    // The screen it opens on decides the pixel density.
    showLogo();
    QDialog::showEvent(event);
}

} // namespace nv::ui
