#include "kestrum_common/painting/image_with_color_transformation_painter.h"

namespace kestrum::common {

bool ImageWithColorTransformationPainter::usesProgram() const
{
    return (gamma != 1 || shadows != 0 || highlights != 0) && shader != nullptr;
}

void ImageWithColorTransformationPainter::paint(QPainter &canvas) const
{
    if (usesProgram()) {
        shader
            ->create(image, image.size(), brightness, contrast, exposure, gamma, highlights,
                     saturation, shadows)
            .paint(canvas);
        return;
    }
    if (colorMatrix) {
        canvas.drawImage(QPointF(0, 0), kestrum::common::applyColorMatrix(image, *colorMatrix));
    } else {
        canvas.drawImage(QPointF(0, 0), image);
    }
}

bool ImageWithColorTransformationPainter::shouldRepaint(
    const ImageWithColorTransformationPainter &old) const
{
    return image.cacheKey() != old.image.cacheKey() || colorMatrix != old.colorMatrix ||
           brightness != old.brightness || contrast != old.contrast || exposure != old.exposure ||
           highlights != old.highlights || saturation != old.saturation || shadows != old.shadows ||
           gamma != old.gamma || shader != old.shader;
}

} // namespace kestrum::common
