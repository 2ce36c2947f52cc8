#include "kestrum_ui_kit/icons/ui_kit_shapes.h"

#include <QDir>
#include <QMutexLocker>
#include <QFileInfo>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>

namespace kestrum::ui_kit {

QString UIKitShapes::assetDirectory()
{
    const QString fromEnvironment = qEnvironmentVariable("HALVANE_UI_KIT_ASSET_DIR");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return QStringLiteral(":/kestrum_ui_kit");
}

QImage UIKitShapes::getShape(const QString &assetPath, std::optional<QColor> color,
                             std::optional<double> height, UIKitShapeFit fit,
                             double devicePixelRatio)
{
    const QString root = assetDirectory();
    const QString key = QStringLiteral("%1|%2|%3|%4|%5|%6")
                            .arg(root, assetPath, color ? color->name(QColor::HexArgb) : QString(),
                                 height ? QString::number(*height, 'g', 17) : QString())
                            .arg(int(fit))
                            .arg(devicePixelRatio, 0, 'g', 17);
    return renderedShapes().find(
        key, [&] { return renderShape(root, assetPath, color, height, fit, devicePixelRatio); });
}

UIKitShapes::RenderedShapes &UIKitShapes::renderedShapes()
{
    static RenderedShapes shapes;
    return shapes;
}

QImage UIKitShapes::RenderedShapes::find(const QString &key, const std::function<QImage()> &render)
{
    {
        QMutexLocker lock(&m_mutex);
        if (const QImage *known = m_images.object(key))
            return *known;
    }
    QImage image = render();
    QMutexLocker lock(&m_mutex);
    const qsizetype cost = std::max<qsizetype>(1, image.sizeInBytes());
    m_images.insert(key, new QImage(image), cost);
    ++m_renders;
    return image;
}

int UIKitShapes::RenderedShapes::renderCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_renders;
}

QImage UIKitShapes::renderShape(const QString &rootPath, const QString &assetPath,
                                std::optional<QColor> color, std::optional<double> height,
                                UIKitShapeFit fit, double devicePixelRatio)
{
    const QDir root(rootPath);
    const QString path = QDir::cleanPath(root.filePath(assetPath));
    // Only drawings inside the asset folder are read.
    if (assetPath.isEmpty() || QDir::isAbsolutePath(assetPath) ||
        !path.startsWith(QDir::cleanPath(root.absolutePath()) + QLatin1Char('/')) ||
        !QFileInfo(path).isFile())
        return {};
    QSvgRenderer renderer(path);
    if (!renderer.isValid())
        return {};
    const QSizeF natural = renderer.defaultSize().isEmpty() ? QSizeF(renderer.viewBoxF().size())
                                                            : QSizeF(renderer.defaultSize());
    if (natural.isEmpty())
        return {};
    QSizeF target = natural;
    if (height && *height > 0)
        target = QSizeF(natural.width() * *height / natural.height(), *height);
    const QSize pixels(std::max(1, int(std::ceil(target.width() * devicePixelRatio))),
                       std::max(1, int(std::ceil(target.height() * devicePixelRatio))));
    if (pixels.width() > 8192 || pixels.height() > 8192)
        return {};
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    image.setDevicePixelRatio(devicePixelRatio);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QRectF bounds(QPointF(0, 0), target);
    if (fit != UIKitShapeFit::fill) {
        QSizeF scaled = natural;
        scaled.scale(target, fit == UIKitShapeFit::contain ? Qt::KeepAspectRatio
                                                           : Qt::KeepAspectRatioByExpanding);
        bounds = QRectF(
            QPointF((target.width() - scaled.width()) / 2, (target.height() - scaled.height()) / 2),
            scaled);
    }
    renderer.render(&painter, bounds);
    if (color) {
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(QRectF(QPointF(0, 0), target), *color);
    }
    return image;
}

} // namespace kestrum::ui_kit
