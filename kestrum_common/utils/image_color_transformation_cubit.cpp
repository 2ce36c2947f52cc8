#include "kestrum_common/utils/image_color_transformation_cubit.h"

#include <cmath>

namespace kestrum::common {

namespace {

using Matrix5 = std::array<std::array<double, 5>, 5>;

Matrix5 identity()
{
    Matrix5 m{};
    for (int i = 0; i < 5; ++i) {
        m[i][i] = 1.0;
    }
    return m;
}

Matrix5 multiply(const Matrix5 &a, const Matrix5 &b)
{
    Matrix5 out{};
    for (int i = 0; i < 5; ++i) {
        for (int j = 0; j < 5; ++j) {
            double sum = 0.0;
            for (int k = 0; k < 5; ++k) {
                sum += a[i][k] * b[k][j];
            }
            out[i][j] = sum;
        }
    }
    return out;
}

// Row-vector convention: (r, g, b, a, 1) x M, offsets in the fifth row.
Matrix5 exposureMatrix(double exposure)
{
    Matrix5 m = identity();
    const double f = std::pow(2.0, exposure * 2.0);
    for (int i = 0; i < 3; ++i) {
        m[i][i] = f;
    }
    return m;
}

Matrix5 brightnessMatrix(double brightness)
{
    Matrix5 m = identity();
    for (int j = 0; j < 3; ++j) {
        m[4][j] = 255.0 * brightness;
    }
    return m;
}

Matrix5 contrastMatrix(double contrast)
{
    Matrix5 m = identity();
    const double k = contrast + 1.0;
    const double t = (0.5 - 0.5 * k) * 255.0;
    for (int i = 0; i < 3; ++i) {
        m[i][i] = k;
        m[4][i] = t;
    }
    return m;
}

// Luminance-weighted saturation for row vectors: input channel i contributes w_i (1 - s) to every
// output channel, so a grey colour stays the same grey at any saturation.
Matrix5 saturationMatrix(double saturation)
{
    constexpr double kWeights[3] = {0.2126, 0.7152, 0.0722};
    const double s = saturation + 1.0;
    Matrix5 m = identity();
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            m[i][j] = kWeights[i] * (1.0 - s) + (i == j ? s : 0.0);
        }
    }
    return m;
}

std::array<double, 20> computeMatrix(const ImageColorTransformationCubitState &state)
{
    Matrix5 m = identity();
    if (state.exposure != 0.0) {
        m = multiply(m, exposureMatrix(state.exposure));
    }
    if (state.brightness != 0.0) {
        m = multiply(m, brightnessMatrix(state.brightness));
    }
    if (state.contrast != 0.0) {
        m = multiply(m, contrastMatrix(state.contrast));
    }
    if (state.saturation != 0.0) {
        m = multiply(m, saturationMatrix(state.saturation));
    }
    std::array<double, 20> out{};
    for (int channel = 0; channel < 4; ++channel) {
        for (int input = 0; input < 5; ++input) {
            out[channel * 5 + input] = m[input][channel];
        }
    }
    return out;
}

} // namespace

const std::array<double, 20> &ImageColorTransformationCubitState::rowMajorMatrix() const
{
    if (!m_matrix) {
        m_matrix = std::make_shared<const std::array<double, 20>>(computeMatrix(*this));
    }
    return *m_matrix;
}

ImageColorTransformationCubitState::ImageColorTransformationCubitState(
    const ImageColorTransformationCubitState &other)
    : brightness(other.brightness), contrast(other.contrast), gamma(other.gamma),
      saturation(other.saturation), exposure(other.exposure), shadows(other.shadows),
      highlights(other.highlights)
{}

ImageColorTransformationCubitState &
ImageColorTransformationCubitState::operator=(const ImageColorTransformationCubitState &other)
{
    brightness = other.brightness;
    contrast = other.contrast;
    gamma = other.gamma;
    saturation = other.saturation;
    exposure = other.exposure;
    shadows = other.shadows;
    highlights = other.highlights;
    m_matrix.reset();
    return *this;
}

bool ImageColorTransformationCubitState::operator==(
    const ImageColorTransformationCubitState &o) const
{
    return brightness == o.brightness && contrast == o.contrast && gamma == o.gamma &&
           saturation == o.saturation && exposure == o.exposure && shadows == o.shadows &&
           highlights == o.highlights;
}

QString toString(ImageColorPreset preset)
{
    switch (preset) {
    case ImageColorPreset::none:
        return QStringLiteral("ImageColorPreset.none");
    case ImageColorPreset::dayScene:
        return QStringLiteral("ImageColorPreset.dayScene");
    case ImageColorPreset::nightScene:
        return QStringLiteral("ImageColorPreset.nightScene");
    case ImageColorPreset::lowLight:
        return QStringLiteral("ImageColorPreset.lowLight");
    case ImageColorPreset::highContrast:
        return QStringLiteral("ImageColorPreset.highContrast");
    }
    return {};
}

QString presetLabel(ImageColorPreset preset)
{
    switch (preset) {
    case ImageColorPreset::none:
        return QStringLiteral("Default");
    case ImageColorPreset::dayScene:
        return QStringLiteral("Day Scene");
    case ImageColorPreset::nightScene:
        return QStringLiteral("Night Scene");
    case ImageColorPreset::lowLight:
        return QStringLiteral("Low Light");
    case ImageColorPreset::highContrast:
        return QStringLiteral("High Contrast");
    }
    return {};
}

ImageColorTransformationCubitState presetState(ImageColorPreset preset)
{
    ImageColorTransformationCubitState s;
    switch (preset) {
    case ImageColorPreset::none:
        break;
    case ImageColorPreset::dayScene:
        s.contrast = 0.15;
        s.saturation = 0.1;
        break;
    case ImageColorPreset::nightScene:
        s.contrast = -0.1;
        s.gamma = 0.7;
        s.exposure = 0.2;
        s.shadows = 0.5;
        break;
    case ImageColorPreset::lowLight:
        s.brightness = 0.1;
        s.contrast = 0.1;
        s.gamma = 0.5;
        s.saturation = -0.1;
        s.exposure = 0.4;
        s.shadows = 0.7;
        break;
    case ImageColorPreset::highContrast:
        s.contrast = 0.4;
        s.gamma = 0.9;
        s.saturation = 0.15;
        s.shadows = -0.2;
        s.highlights = 0.2;
        break;
    }
    return s;
}

ImageColorTransformationCubit::ImageColorTransformationCubit(QObject *parent)
    : core::Cubit<ImageColorTransformationCubitState>(ImageColorTransformationCubitState{}, parent)
{}

template <typename Setter> void ImageColorTransformationCubit::publishWith(Setter setter)
{
    ImageColorTransformationCubitState next = state();
    setter(next);
    emit(next);
}

void ImageColorTransformationCubit::setBrightness(double v)
{
    publishWith([v](auto &s) { s.brightness = v; });
}
void ImageColorTransformationCubit::setContrast(double v)
{
    publishWith([v](auto &s) { s.contrast = v; });
}
void ImageColorTransformationCubit::setGamma(double v)
{
    publishWith([v](auto &s) { s.gamma = v; });
}
void ImageColorTransformationCubit::setSaturation(double v)
{
    publishWith([v](auto &s) { s.saturation = v; });
}
void ImageColorTransformationCubit::setExposure(double v)
{
    publishWith([v](auto &s) { s.exposure = v; });
}
void ImageColorTransformationCubit::setShadows(double v)
{
    publishWith([v](auto &s) { s.shadows = v; });
}
void ImageColorTransformationCubit::setHighlights(double v)
{
    publishWith([v](auto &s) { s.highlights = v; });
}

void ImageColorTransformationCubit::applyPreset(ImageColorPreset preset)
{
    emit(presetState(preset));
}

} // namespace kestrum::common
