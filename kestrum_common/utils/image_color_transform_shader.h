#pragma once

#include "kestrum_common/utils/image_color_transformation_cubit.h"

#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QSize>

#include <array>
#include <memory>

namespace kestrum::common {

// Applies a 4 x 5 row-major colour matrix (outputs r, g, b, a; 0-255 offsets in the fifth
// column) to every pixel. The result is a non-premultiplied ARGB32 copy.
[[nodiscard]] QImage applyColorMatrix(const QImage &image, const std::array<double, 20> &matrix);

// The nine float uniforms of the colour-transform program, in their fixed order.
enum class ColorTransformUniform {
    imageWidth,
    imageHeight,
    brightness,
    contrast,
    gamma,
    saturation,
    exposure,
    shadows,
    highlights,
};

// One use of the program: its uniforms and its image sampler, ready to paint.
class ImageColorTransformFragment
{
public:
    ImageColorTransformFragment(QImage image, const std::array<float, 9> &uniforms);

    [[nodiscard]] float uniform(ColorTransformUniform which) const
    {
        return m_uniforms[static_cast<std::size_t>(which)];
    }
    [[nodiscard]] const QImage &sampler() const { return m_image; }

    // The adjusted image: the four linear adjustments through the colour matrix, then gamma
    // (value^gamma on 0-1, so gamma below 1 brightens), shadows (lift or deepen dark tones)
    // and highlights (brighten or dim light tones); black and white stay fixed under the
    // last two.
    [[nodiscard]] QImage render() const;
    // Fills the rectangle from (0, 0) to the image size with the adjusted image.
    void paint(QPainter &painter) const;

private:
    QImage m_image;
    std::array<float, 9> m_uniforms;
};

// The colour-transform program for the adjustments a matrix cannot express. It is compiled
// into the program, so loading cannot fail: every call gives the same shared instance.
class ImageColorTransformShader
{
public:
    [[nodiscard]] static std::shared_ptr<const ImageColorTransformShader> load();

    [[nodiscard]] ImageColorTransformFragment create(const QImage &image, QSize imageSize,
                                                     double brightness, double contrast,
                                                     double exposure, double gamma,
                                                     double highlights, double saturation,
                                                     double shadows) const;
};

// Whether the state needs the program (gamma, shadows or highlights changed) rather than the
// matrix alone.
[[nodiscard]] bool needsColorTransformProgram(const ImageColorTransformationCubitState &state);

} // namespace kestrum::common
