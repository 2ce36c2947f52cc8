#pragma once

#include <cstdint>

namespace scene {

// Counters of a renderer: per-frame figures are reset by each render(), totals are not.
struct GlRendererInfo
{
    std::uint64_t frames = 0;
    // Of the last render().
    std::uint32_t drawCalls = 0;
    std::uint64_t primitives = 0;
    // Totals since creation.
    std::uint64_t bufferUploads = 0;
    std::uint64_t bufferUploadBytes = 0;
    std::uint64_t textureUploads = 0;
    std::uint32_t programsLinked = 0;
    std::uint32_t liveBuffers = 0;
    std::uint32_t liveTextures = 0;
    std::uint32_t liveRenderTargets = 0;
};

} // namespace scene
