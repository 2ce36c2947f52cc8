#pragma once

#include "kestrum_common/segmentation/texture_pool.h"
#include "kestrum_core/time/clock.h"

#include <QDateTime>
#include <QFuture>
#include <QObject>
#include <QPromise>
#include <QSet>
#include <QSize>
#include <QVariant>
#include <QVariantMap>

#include <QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace halvane {

using kestrum::common::TextureKey;

// A pooled texture with the user data the pool writes ("imageUrl", "gpuImageUrl") and the
// loader's "textureSizeInfo"; dispose() frees it on the GPU.
class PoolTexture : public kestrum::common::PooledTexture
{
public:
    QVariantMap userData;
    virtual void dispose() {}
};

using kestrum::common::TextureSizeInfo;
[[nodiscard]] std::optional<TextureSizeInfo> getTextureSizeInfo(const PoolTexture &texture);
void setTextureSizeInfo(PoolTexture &texture, const TextureSizeInfo &info);

// A texture whose kind the pool does not load on this platform (yet): plain images, KTX 2.
class UnimplementedError : public kestrum::common::UnsupportedTextureError
{
public:
    using kestrum::common::UnsupportedTextureError::UnsupportedTextureError;
};

// A TextureKey as given, or a map with a text "url" and an optional text "gpuUrl"; anything
// else fails with std::invalid_argument "Invalid texture key type: <type name>".
[[nodiscard]] TextureKey textureKeyFromDynamic(const QVariant &value);

struct TexturePoolConfig
{
    std::chrono::milliseconds idleLimit{20'000};
    std::chrono::milliseconds trimDebounce{300};
    std::chrono::milliseconds trimThrottle{500};
};

// Uploads a freshly loaded texture to the GPU at once.
class TextureUploader
{
public:
    virtual ~TextureUploader() = default;
    virtual void initTexture(PoolTexture &texture) = 0;
};

// The one pool of camera-image textures: one load per key however many views ask, reference
// counts, and freeing of textures idle for more than 20 s by a debounced, throttled trim. A
// texture of a kind it does not load fails with UnimplementedError; the pool prints one line
// for the first texture of each such kind and stays silent about the others.
class SharedTexturePool final : public QObject, public kestrum::common::TexturePool
{
    Q_OBJECT

public:
    // Loads a KTX texture by URL (plain or gzip-compressed), with the default resize rate.
    using KtxLoader = std::function<QCoro::Task<std::shared_ptr<PoolTexture>>(const QString &url,
                                                                              double resizeRate)>;

    static constexpr const char *kProvidedKey = "halvane.SharedTexturePool";

    explicit SharedTexturePool(kestrum::core::Clock &clock, KtxLoader ktxLoader,
                               TexturePoolConfig config = {}, QObject *parent = nullptr);
    ~SharedTexturePool() override;

    // The pool a page provided at or above the context (kestrum::common::provideToTree), or
    // nullptr.
    [[nodiscard]] static SharedTexturePool *of(const QObject *context);

    [[nodiscard]] QFuture<std::shared_ptr<kestrum::common::PooledTexture>>
    retain(const TextureKey &key) override;
    void release(const TextureKey &key) override;
    // As above, with a key of any kind (see textureKeyFromDynamic).
    [[nodiscard]] QFuture<std::shared_ptr<kestrum::common::PooledTexture>>
    retain(const QVariant &key);
    void release(const QVariant &key);

    // Frees at once every unreferenced texture idle for more than the idle limit.
    void trimIdle();

    // When on, loads use the key's GPU URL where it has one.
    bool useGpuUrls = false;
    // When it gives an uploader, a loaded texture is uploaded at once.
    std::function<TextureUploader *()> rendererGetter;

    [[nodiscard]] int referenceCount(const TextureKey &key) const;
    [[nodiscard]] bool contains(const TextureKey &key) const;
    [[nodiscard]] bool trimScheduled() const;
    [[nodiscard]] int loadsStarted() const { return m_loadsStarted; }

    static constexpr double kDefaultResizeRate = 0.6;

private:
    struct Entry;

    Entry *find(const TextureKey &key);
    const Entry *find(const TextureKey &key) const;
    QCoro::Task<void> runLoad(std::shared_ptr<Entry> entry);
    QCoro::Task<std::shared_ptr<PoolTexture>> loadTexture(std::shared_ptr<Entry> entry);
    void scheduleTrim();
    void runTrim();
    void dispose(const std::shared_ptr<Entry> &entry);
    [[nodiscard]] qint64 nowMs() const;

    [[nodiscard]] UnimplementedError unsupportedTexture(const QString &url, const char *reason);

    kestrum::core::Clock &m_clock;
    KtxLoader m_ktxLoader;
    QSet<QString> m_reportedUnsupportedKinds;
    TexturePoolConfig m_config;
    std::vector<std::shared_ptr<Entry>> m_entries; // insertion order
    std::unique_ptr<kestrum::core::ClockTimer> m_trimTimer;
    qint64 m_throttleUntilMs = 0;
    int m_loadsStarted = 0;
    std::vector<QCoro::Task<void>> m_loads;
};

} // namespace halvane
