#include "halvane/shared_widgets/shared_texture_pool.h"

#include "halvane/shared_widgets/three_js_ktx_loader.h"

#include "kestrum_common/utils/tree_provider.h"
#include "kestrum_core/utils/production_print.h"

#include <QNetworkAccessManager>

#include <QPointer>

#include <algorithm>

namespace halvane {

using kestrum::common::PooledTexture;

struct SharedTexturePool::Entry
{
    TextureKey key;
    int references = 0;
    qint64 lastUseMs = 0;
    bool disposed = false;
    std::shared_ptr<QPromise<std::shared_ptr<PooledTexture>>> pending;
    std::shared_ptr<PoolTexture> texture;
};

std::optional<TextureSizeInfo> getTextureSizeInfo(const PoolTexture &texture)
{
    const QVariant value = texture.userData.value(QStringLiteral("textureSizeInfo"));
    if (!value.canConvert<TextureSizeInfo>()) {
        return std::nullopt;
    }
    return value.value<TextureSizeInfo>();
}

void setTextureSizeInfo(PoolTexture &texture, const TextureSizeInfo &info)
{
    texture.userData.insert(QStringLiteral("textureSizeInfo"), QVariant::fromValue(info));
}

TextureKey textureKeyFromDynamic(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<TextureKey>()) {
        return value.value<TextureKey>();
    }
    if (value.metaType() == QMetaType::fromType<QVariantMap>()) {
        const QVariantMap map = value.toMap();
        const QVariant url = map.value(QStringLiteral("url"));
        const QVariant gpuUrl = map.value(QStringLiteral("gpuUrl"));
        const bool gpuOk = !gpuUrl.isValid() || gpuUrl.isNull() ||
                           gpuUrl.metaType() == QMetaType::fromType<QString>();
        if (url.metaType() == QMetaType::fromType<QString>() && gpuOk) {
            return TextureKey{url.toString(), gpuUrl.isValid() ? gpuUrl.toString() : QString()};
        }
    }
    throw std::invalid_argument(std::string("Invalid texture key type: ") +
                                (value.isValid() ? value.typeName() : "Null"));
}

SharedTexturePool::SharedTexturePool(kestrum::core::Clock &clock, KtxLoader ktxLoader,
                                     TexturePoolConfig config, QObject *parent)
    : QObject(parent), m_clock(clock), m_ktxLoader(std::move(ktxLoader)), m_config(config)
{}

SharedTexturePool::~SharedTexturePool() = default;

SharedTexturePool *SharedTexturePool::of(const QObject *context)
{
    return kestrum::common::findProvided<SharedTexturePool>(context);
}

qint64 SharedTexturePool::nowMs() const
{
    return m_clock.now().toMSecsSinceEpoch();
}

SharedTexturePool::Entry *SharedTexturePool::find(const TextureKey &key)
{
    for (auto &entry : m_entries) {
        if (entry->key == key) {
            return entry.get();
        }
    }
    return nullptr;
}

const SharedTexturePool::Entry *SharedTexturePool::find(const TextureKey &key) const
{
    return const_cast<SharedTexturePool *>(this)->find(key);
}

int SharedTexturePool::referenceCount(const TextureKey &key) const
{
    const Entry *entry = find(key);
    return entry != nullptr ? entry->references : 0;
}

bool SharedTexturePool::contains(const TextureKey &key) const
{
    return find(key) != nullptr;
}

bool SharedTexturePool::trimScheduled() const
{
    return m_trimTimer && m_trimTimer->isActive();
}

QFuture<std::shared_ptr<PooledTexture>> SharedTexturePool::retain(const QVariant &key)
{
    return retain(textureKeyFromDynamic(key));
}

void SharedTexturePool::release(const QVariant &key)
{
    release(textureKeyFromDynamic(key));
}

QFuture<std::shared_ptr<PooledTexture>> SharedTexturePool::retain(const TextureKey &key)
{
    std::shared_ptr<Entry> entry;
    for (auto &existing : m_entries) {
        if (existing->key == key) {
            entry = existing;
        }
    }
    if (!entry) {
        entry = std::make_shared<Entry>();
        entry->key = key;
        entry->lastUseMs = nowMs();
        m_entries.push_back(entry);
    }
    ++entry->references;
    entry->lastUseMs = nowMs();
    if (entry->texture && !entry->disposed) {
        QPromise<std::shared_ptr<PooledTexture>> ready;
        ready.start();
        ready.addResult(std::static_pointer_cast<PooledTexture>(entry->texture));
        ready.finish();
        return ready.future();
    }
    if (!entry->pending) {
        entry->pending = std::make_shared<QPromise<std::shared_ptr<PooledTexture>>>();
        entry->pending->start();
        const auto future = entry->pending->future();
        ++m_loadsStarted;
        // The task runs eagerly; finished ones are dropped here.
        m_loads.erase(std::remove_if(m_loads.begin(), m_loads.end(),
                                     [](const QCoro::Task<void> &task) { return task.isReady(); }),
                      m_loads.end());
        m_loads.push_back(runLoad(entry));
        return future;
    }
    return entry->pending->future();
}

QCoro::Task<void> SharedTexturePool::runLoad(std::shared_ptr<Entry> entry)
{
    QPointer<SharedTexturePool> self(this);
    const auto pending = entry->pending;
    try {
        auto load = loadTexture(entry);
        const std::shared_ptr<PoolTexture> texture = co_await load;
        if (!pending->future().isFinished()) {
            pending->addResult(std::static_pointer_cast<PooledTexture>(texture));
            pending->finish();
        }
    } catch (...) {
        entry->references = std::clamp(entry->references - 1, 0, 1 << 20);
        if (!pending->future().isFinished()) {
            pending->setException(std::current_exception());
            pending->finish();
        }
    }
    if (entry->pending == pending) {
        entry->pending.reset();
    }
    (void)self;
}

QCoro::Task<std::shared_ptr<PoolTexture>>
SharedTexturePool::loadTexture(std::shared_ptr<Entry> entry)
{
    const TextureKey key = entry->key;
    const QString url = useGpuUrls && !key.gpuUrl.isEmpty() ? key.gpuUrl : key.url;
    const QString lower = url.toLower();
    std::shared_ptr<PoolTexture> texture;
    if (lower.contains(QLatin1String(".ktx?")) || lower.contains(QLatin1String(".ktx.gz?"))) {
        if (!m_ktxLoader) {
            throw unsupportedTexture(url, "KTX loading is not available");
        }
        auto load = m_ktxLoader(url, kDefaultResizeRate);
        texture = co_await load;
    } else if (lower.contains(QLatin1String(".ktx2?")) ||
               lower.contains(QLatin1String(".ktx2.gz?"))) {
        throw unsupportedTexture(url, "KTX2 loading not implemented yet");
    } else {
        throw unsupportedTexture(url, "Only KTX textures are loaded through the texture pool");
    }
    if (!texture) {
        throw std::runtime_error("Texture loader gave no texture");
    }
    texture->userData.insert(QStringLiteral("imageUrl"), key.url);
    if (!key.gpuUrl.isEmpty()) {
        texture->userData.insert(QStringLiteral("gpuImageUrl"), key.gpuUrl);
    }
    entry->texture = texture;
    entry->lastUseMs = nowMs();
    if (rendererGetter) {
        if (TextureUploader *renderer = rendererGetter()) {
            renderer->initTexture(*texture);
        }
    }
    co_return texture;
}

UnimplementedError SharedTexturePool::unsupportedTexture(const QString &url, const char *reason)
{
    const QString kind = QString::fromLatin1(reason);
    if (!m_reportedUnsupportedKinds.contains(kind)) {
        m_reportedUnsupportedKinds.insert(kind);
        kestrum::core::productionPrint(
            QStringLiteral("Camera images are not shown in 3D: %1 (first: %2; later ones are "
                           "not reported)")
                .arg(kind, ThreeJsKtxLoader::userFriendlyUrl(url)));
    }
    return UnimplementedError(reason);
}

void SharedTexturePool::release(const TextureKey &key)
{
    Entry *entry = find(key);
    if (entry == nullptr) {
        return;
    }
    if (entry->references > 0) {
        --entry->references;
    }
    entry->lastUseMs = nowMs();
    if (entry->references == 0) {
        scheduleTrim();
    }
}

void SharedTexturePool::scheduleTrim()
{
    const qint64 now = nowMs();
    const qint64 wait =
        std::max<qint64>(0, m_throttleUntilMs - now) + m_config.trimDebounce.count();
    if (!m_trimTimer) {
        m_trimTimer = m_clock.createTimer(this);
        connect(m_trimTimer.get(), &kestrum::core::ClockTimer::timeout, this,
                &SharedTexturePool::runTrim);
    }
    m_trimTimer->stop();
    m_trimTimer->start(std::chrono::milliseconds(wait), true);
}

void SharedTexturePool::runTrim()
{
    if (m_trimTimer) {
        m_trimTimer->stop();
    }
    // The throttle is set before the pass so that a pass that finds textures still cooling
    // schedules its successor after throttle plus debounce.
    m_throttleUntilMs = nowMs() + m_config.trimThrottle.count();
    trimIdle();
}

void SharedTexturePool::trimIdle()
{
    const qint64 now = nowMs();
    std::vector<std::shared_ptr<Entry>> marked;
    bool laterTrim = false;
    for (const auto &entry : m_entries) {
        if (entry->references > 0 || entry->disposed) {
            continue;
        }
        if (now - entry->lastUseMs > m_config.idleLimit.count()) {
            marked.push_back(entry);
        } else {
            laterTrim = true;
        }
    }
    for (const auto &entry : marked) {
        dispose(entry);
    }
    if (laterTrim) {
        scheduleTrim();
    }
}

void SharedTexturePool::dispose(const std::shared_ptr<Entry> &entry)
{
    if (entry->disposed) {
        return;
    }
    entry->disposed = true;
    if (entry->texture) {
        try {
            entry->texture->dispose();
        } catch (...) {
            // Freeing is best effort; the entry goes either way.
        }
    }
    entry->texture.reset();
    m_entries.erase(std::remove(m_entries.begin(), m_entries.end(), entry), m_entries.end());
}

} // namespace halvane
