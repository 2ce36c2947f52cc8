#pragma once

#include "kestrum_common/lidar/lidar_frame_key.h"
#include "kestrum_common/lidar/visualization_mode_name.h"
#include "scene/materials/material.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace scene {
class BufferGeometry;
}

namespace annotation_editor {

struct LidarIntensityRange;
using kestrum::common::VisualizationModeName;

// How lidar points are coloured: an immutable value that writes the GLSL function
// `vec4 getColor(float value)` for the point shader, prepares the shader's uniforms and
// uploads the per-point bytes the function reads (attribute "customParam").
//
// The point shader declares the float attributes category, instanceId and customParam and
// the float uniforms frameIndexInSequence and focusCategory ahead of the inserted text.
class VisualizationMode
{
public:
    virtual ~VisualizationMode() = default;

    [[nodiscard]] virtual VisualizationModeName modeName() const = 0;

    // Prepares the uniforms of a material whose shader is about to be compiled.
    virtual std::map<std::string, scene::UniformValue> &
    initUniforms(scene::Material &material) const;
    // The shader text, written once per mode name and inputs and then served from a
    // process-wide cache.
    [[nodiscard]] QString
    glslFunctionGetColor(const kestrum::common::LidarFrameKey &layerKey) const;
    // The renderer's program cache key of this mode's shader for a layer.
    [[nodiscard]] virtual QString
    programCacheKey(const kestrum::common::LidarFrameKey &layerKey) const = 0;
    // Replaces the geometry's 8-bit "customParam" data by the per-point bytes (one per
    // point); nothing without bytes.
    virtual void changeColors(scene::BufferGeometry &geometry,
                              const std::optional<std::vector<std::uint8_t>> &bytes) const;

    [[nodiscard]] virtual bool equals(const VisualizationMode &other) const = 0;

    // Grey 0xFF888888, drawn where a mode has nothing to colour with.
    [[nodiscard]] static scene::Color fallbackColor() { return scene::Color::fromHex(0x888888); }
    // Smallest first: label, intensity, image projection, neutral, rainbow, panoptic.
    [[nodiscard]] static int orderKey(VisualizationModeName name);
    // The text of a neutral mode over the fallback grey, through the same cache.
    [[nodiscard]] static QString fallbackNeutralText();

protected:
    // Identifies the text among the texts of this mode name: every input of the text.
    [[nodiscard]] virtual QString
    glslFunctionGetColorCacheKey(const kestrum::common::LidarFrameKey &layerKey) const = 0;
    [[nodiscard]] virtual QString
    glslFunctionGetColorText(const kestrum::common::LidarFrameKey &layerKey) const = 0;
};

using VisualizationModePtr = std::shared_ptr<const VisualizationMode>;

[[nodiscard]] inline bool sameVisualizationMode(const VisualizationModePtr &a,
                                                const VisualizationModePtr &b)
{
    if (a == b)
        return true;
    return a && b && a->modeName() == b->modeName() && a->equals(*b);
}

// The modes that colour by intensity ranges (intensity and rainbow).
class UsesIntensityRanges
{
public:
    virtual ~UsesIntensityRanges() = default;
    [[nodiscard]] virtual const std::vector<LidarIntensityRange> &intensityRanges() const = 0;
    [[nodiscard]] virtual VisualizationModePtr
    copyWithNewRanges(const std::vector<LidarIntensityRange> &ranges) const = 0;
};

// The built-in point highlight colour 0xFFFF5C00, channels in 0..1.
struct LidarSettings
{
    static constexpr double points_highlightColor_rNormalized = 1.0;
    static constexpr double points_highlightColor_gNormalized = 0x5C / 255.0;
    static constexpr double points_highlightColor_bNormalized = 0.0;
    static constexpr double points_highlightColor_aNormalized = 1.0;
};

} // namespace annotation_editor
