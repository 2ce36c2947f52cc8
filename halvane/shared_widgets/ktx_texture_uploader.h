#pragma once

#include "halvane/shared_widgets/shared_texture_pool.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QOpenGLContext;

namespace halvane {

// Makes the renderer's texture of a pooled KTX texture: its block-compressed levels with the
// file's GL format. A format the GL context cannot sample fails at once with KtxFormatError
// naming it, instead of a texture that silently draws nothing. The GL objects themselves are
// made by the renderer on first use.
class KtxTextureUploader final : public TextureUploader
{
public:
    // The compressed formats the GL context offers, asked once; by default those of the
    // current context, else of a context in the views' share group.
    using SupportedFormats = std::function<std::vector<std::uint32_t>()>;

    explicit KtxTextureUploader(SupportedFormats supportedFormats = sharedContextFormats);

    void initTexture(PoolTexture &texture) override;

    // Empty without a current context.
    [[nodiscard]] static std::vector<std::uint32_t> currentContextFormats();
    [[nodiscard]] static std::vector<std::uint32_t> sharedContextFormats();

private:
    [[nodiscard]] static std::vector<std::uint32_t> formatsOf(QOpenGLContext &context);

    SupportedFormats m_supportedFormats;
    std::optional<std::vector<std::uint32_t>> m_formats;
};

} // namespace halvane
