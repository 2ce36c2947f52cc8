#include "kestrum_common/utils/image_color_transform_shader.h"

#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <cmath>
#include <vector>

namespace kestrum::common {

namespace {

inline int clampChannel(double value)
{
    return static_cast<int>(std::clamp(std::lround(value), 0L, 255L));
}

// The same rounding as clampChannel for the matrix pass, without the library call: values are
// clamped first, so adding one half and truncating rounds halves away from zero.
inline int clampChannelFast(double value)
{
    if (!(value > 0.0))
        return 0;
    if (value >= 255.0)
        return 255;
    return static_cast<int>(value + 0.5);
}

// Rows per task of the parallel pass.
constexpr int kColorTransformRowsPerTask = 64;

// Per-pixel matrix pass; `tone` maps the r, g and b results through a 256-entry table. Each
// product of a matrix entry with a channel value is read from a table, and bands of rows run
// on the global thread pool.
QImage transform(const QImage &source, const std::array<double, 20> &m,
                 const std::array<std::uint8_t, 256> *tone)
{
    QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const bool identity =
        m == std::array<double, 20>{1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};
    if (identity && tone == nullptr) {
        return image;
    }
    // products[output * 4 + input][value] = m[output][input] * value.
    std::vector<std::array<double, 256>> products(16);
    for (int output = 0; output < 4; ++output) {
        for (int input = 0; input < 4; ++input) {
            auto &table = products[static_cast<std::size_t>(output * 4 + input)];
            for (int value = 0; value < 256; ++value)
                table[static_cast<std::size_t>(value)] = m[output * 5 + input] * value;
        }
    }
    const auto transformRows = [&](int firstRow) {
        const int lastRow = std::min(firstRow + kColorTransformRowsPerTask, image.height());
        for (int y = firstRow; y < lastRow; ++y) {
            auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const QRgb px = row[x];
                const std::size_t r = qRed(px);
                const std::size_t g = qGreen(px);
                const std::size_t b = qBlue(px);
                const std::size_t a = qAlpha(px);
                const auto channel = [&](int output) {
                    const std::size_t base = static_cast<std::size_t>(output) * 4;
                    return clampChannelFast(products[base][r] + products[base + 1][g] +
                                            products[base + 2][b] + products[base + 3][a] +
                                            m[output * 5 + 4]);
                };
                int nr = channel(0);
                int ng = channel(1);
                int nb = channel(2);
                const int na = channel(3);
                if (tone != nullptr) {
                    nr = (*tone)[nr];
                    ng = (*tone)[ng];
                    nb = (*tone)[nb];
                }
                row[x] = qRgba(nr, ng, nb, na);
            }
        }
    };
    // Detach once here: the tasks write to disjoint rows of the one buffer.
    (void)image.bits();
    std::vector<int> bands;
    for (int y = 0; y < image.height(); y += kColorTransformRowsPerTask)
        bands.push_back(y);
    QtConcurrent::blockingMap(bands, transformRows);
    return image;
}

std::array<std::uint8_t, 256> toneTable(double gamma, double shadows, double highlights)
{
    std::array<std::uint8_t, 256> table{};
    // A gamma of 0 or below (or not a number) would blacken or break the image: keep 1.
    const double g = std::isfinite(gamma) && gamma > 0 ? gamma : 1.0;
    const double s = std::isfinite(shadows) ? std::clamp(shadows, -1.0, 1.0) : 0.0;
    const double h = std::isfinite(highlights) ? std::clamp(highlights, -1.0, 1.0) : 0.0;
    for (int i = 0; i < 256; ++i) {
        double c = std::pow(i / 255.0, g);
        c += s * c * (1 - c) * (1 - c) * 2;
        c += h * c * c * (1 - c) * 2;
        table[static_cast<std::size_t>(i)] =
            static_cast<std::uint8_t>(clampChannel(std::clamp(c, 0.0, 1.0) * 255.0));
    }
    return table;
}

} // namespace

QImage applyColorMatrix(const QImage &image, const std::array<double, 20> &matrix)
{
    return transform(image, matrix, nullptr);
}

ImageColorTransformFragment::ImageColorTransformFragment(QImage image,
                                                         const std::array<float, 9> &uniforms)
    : m_image(std::move(image)), m_uniforms(uniforms)
{}

QImage ImageColorTransformFragment::render() const
{
    ImageColorTransformationCubitState state;
    state.brightness = uniform(ColorTransformUniform::brightness);
    state.contrast = uniform(ColorTransformUniform::contrast);
    state.saturation = uniform(ColorTransformUniform::saturation);
    state.exposure = uniform(ColorTransformUniform::exposure);
    const auto table =
        toneTable(uniform(ColorTransformUniform::gamma), uniform(ColorTransformUniform::shadows),
                  uniform(ColorTransformUniform::highlights));
    return transform(m_image, state.rowMajorMatrix(), &table);
}

void ImageColorTransformFragment::paint(QPainter &painter) const
{
    const QRectF target(0, 0, uniform(ColorTransformUniform::imageWidth),
                        uniform(ColorTransformUniform::imageHeight));
    painter.drawImage(target, render());
}

std::shared_ptr<const ImageColorTransformShader> ImageColorTransformShader::load()
{
    static const auto instance = std::make_shared<const ImageColorTransformShader>();
    return instance;
}

ImageColorTransformFragment ImageColorTransformShader::create(const QImage &image, QSize imageSize,
                                                              double brightness, double contrast,
                                                              double exposure, double gamma,
                                                              double highlights, double saturation,
                                                              double shadows) const
{
    return ImageColorTransformFragment(
        image,
        {static_cast<float>(imageSize.width()), static_cast<float>(imageSize.height()),
         static_cast<float>(brightness), static_cast<float>(contrast), static_cast<float>(gamma),
         static_cast<float>(saturation), static_cast<float>(exposure), static_cast<float>(shadows),
         static_cast<float>(highlights)});
}

bool needsColorTransformProgram(const ImageColorTransformationCubitState &state)
{
    return state.gamma != 1.0 || state.shadows != 0.0 || state.highlights != 0.0;
}

} // namespace kestrum::common
