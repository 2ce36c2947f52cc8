#pragma once

#include "kestrum_core/state/cubit.h"

#include <QString>

#include <array>
#include <memory>

namespace kestrum::common {

// Seven adjustment values of a camera image; four of them (exposure, brightness, contrast,
// saturation) are expressible as a colour matrix, the others need the fragment program.
class ImageColorTransformationCubitState
{
public:
    double brightness = 0.0;
    double contrast = 0.0;
    double gamma = 1.0;
    double saturation = 0.0;
    double exposure = 0.0;
    double shadows = 0.0;
    double highlights = 0.0;

    // 4 x 5 colour matrix listed row by row (output channel r, g, b, a; 0-255 scale offsets last).
    // Computed on first read and kept; copies start without the cached value.
    [[nodiscard]] const std::array<double, 20> &rowMajorMatrix() const;

    bool operator==(const ImageColorTransformationCubitState &other) const;

    ImageColorTransformationCubitState() = default;
    ImageColorTransformationCubitState(const ImageColorTransformationCubitState &other);
    ImageColorTransformationCubitState &operator=(const ImageColorTransformationCubitState &other);

private:
    mutable std::shared_ptr<const std::array<double, 20>> m_matrix;
};

enum class ImageColorPreset { none, dayScene, nightScene, lowLight, highContrast };

[[nodiscard]] QString toString(ImageColorPreset preset);
[[nodiscard]] QString presetLabel(ImageColorPreset preset);
[[nodiscard]] ImageColorTransformationCubitState presetState(ImageColorPreset preset);

class ImageColorTransformationCubit final : public core::Cubit<ImageColorTransformationCubitState>
{
public:
    // Found by the views below the one that provides it (provideToTree).
    static constexpr const char *kProvidedKey = "kestrum.common.ImageColorTransformationCubit";

    explicit ImageColorTransformationCubit(QObject *parent = nullptr);

    void setBrightness(double value);
    void setContrast(double value);
    void setGamma(double value);
    void setSaturation(double value);
    void setExposure(double value);
    void setShadows(double value);
    void setHighlights(double value);
    void applyPreset(ImageColorPreset preset);

private:
    template <typename Setter> void publishWith(Setter setter);
};

} // namespace kestrum::common
