#pragma once

#include <QFuture>
#include <QSize>
#include <QString>

#include <memory>
#include <stdexcept>

namespace kestrum::common {

// The key of a pooled camera-image texture: the image address and, optionally, the address
// of its GPU-compressed form.
struct TextureKey
{
    QString url;
    QString gpuUrl; // empty when there is none

    bool operator==(const TextureKey &) const = default;
};

// The source size of the image a texture was made from (before any scaling or compression for
// the GPU) and the texture's own size; kept in a texture's user data under "textureSizeInfo".
struct TextureSizeInfo
{
    QSize sourceImageSize;
    QSize textureSize;

    bool operator==(const TextureSizeInfo &) const = default;
};

// A texture held by the pool; what it holds is the pool's business.
class PooledTexture
{
public:
    virtual ~PooledTexture() = default;
};

// A texture whose file failed to download after the pool's attempts.
class KtxNetworkException : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A texture of a kind the pool does not load (an image that is not a KTX file, for one). The
// pool reports each kind once itself, so callers need not report every such texture again.
class UnsupportedTextureError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The shared texture pool of camera images: reference-counted textures by key. A load fails
// with UnsupportedTextureError for a texture of a kind the pool does not load.
class TexturePool
{
public:
    virtual ~TexturePool() = default;
    // Takes one reference and gives the texture (loaded, pending or newly loading).
    [[nodiscard]] virtual QFuture<std::shared_ptr<PooledTexture>> retain(const TextureKey &key) = 0;
    // Drops one reference; an unknown key is ignored.
    virtual void release(const TextureKey &key) = 0;
};

} // namespace kestrum::common
