#pragma once

#include "kestrum_common/utils/image_color_transform_shader.h"

#include <QImage>
#include <QPainter>

#include <array>
#include <memory>
#include <optional>

namespace kestrum::common {

// Paints a decoded image with the user's colour adjustments: through the colour matrix when
// they are linear, through the colour-transform program when gamma, shadows or highlights
// changed and the program is given (without it, through the matrix alone).
struct ImageWithColorTransformationPainter
{
    QImage image;
    std::optional<std::array<double, 20>> colorMatrix;
    double brightness = 0;
    double contrast = 0;
    double exposure = 0;
    double highlights = 0;
    double saturation = 0;
    double shadows = 0;
    double gamma = 1;
    std::shared_ptr<const ImageColorTransformShader> shader;

    [[nodiscard]] bool usesProgram() const;
    void paint(QPainter &canvas) const;
    // Whether a painter with these fields must repaint what this one painted.
    [[nodiscard]] bool shouldRepaint(const ImageWithColorTransformationPainter &old) const;
};

} // namespace kestrum::common
