/*
 * Draws a widget into an off-screen image and puts it on the clipboard. copyAsync takes the scale
 * from the widget's window, lets render make the picture, and then sends a status bar message for
 * success or for a caught std::exception.
 */
#include "Views/Controls/ControlImageClipboard.h"

#include "Models/Messages/UpdateStatusBarMessage.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Messaging/Messenger.h"
#include "Services/Ui/Clipboard.h"

#include <QPainter>
#include <QWidget>

#include <cmath>
#include <exception>

namespace nv::ui {

namespace {
QString copiedText() {
    const QString key = QStringLiteral("NvString.Main.Status.ChartCopied");
    const QString text = LocalizationService::getString(key);
    // Getting the key itself back is taken as having no translation, and the English text is used.
    return text == key ? QStringLiteral("Chart copied to clipboard as image") : text;
}
} // namespace

QImage ControlImageClipboard::render(QWidget* control, double scaling) {
    // Rounded up so that a partly covered edge pixel is kept: 101 wide at 1.25 is 126.25, giving
    // 127.
    const int width = static_cast<int>(std::ceil(control->width() * scaling));
    const int height = static_cast<int>(std::ceil(control->height() * scaling));
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // An image is also null when a side is 0, which copyAsync rules out beforehand.
    if (image.isNull())
        throw std::runtime_error("Not enough memory for the picture.");
    image.setDevicePixelRatio(scaling);
    // Dots per inch turned into dots per metre: at 1.5, 144 / 0.0254 rounds to 5669.
    const int dotsPerMeter = static_cast<int>(std::lround(96.0 * scaling / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    // A new QImage holds uninitialised pixels.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    control->render(&painter, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    painter.end();
    return image;
}

QCoro::Task<void> ControlImageClipboard::copyAsync(QWidget* control) {
    if (!control || control->width() <= 0 || control->height() <= 0)
        co_return;
    try {
        QWidget* window = control->window();
        const double scaling = window->devicePixelRatioF();
        const QImage image = render(control, scaling);
        Clipboard::instance().setImage(image);
        Messenger::instance().send(UpdateStatusBarMessage{copiedText()});
    } catch (const std::exception& e) {
        Messenger::instance().send(
            UpdateStatusBarMessage{QStringLiteral("Chart copy failed: ") + QString::fromUtf8(e.what())});
    }
}

} // namespace nv::ui
