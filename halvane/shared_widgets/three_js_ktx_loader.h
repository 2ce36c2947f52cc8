#pragma once

#include "halvane/shared_widgets/ktx_container.h"
#include "halvane/shared_widgets/shared_texture_pool.h"

#include "kestrum_core/time/clock.h"

#include <QHash>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <QCoroTask>

#include <chrono>
#include <memory>

class QNetworkAccessManager;

namespace scene {
class Texture;
}

namespace halvane {

// A texture read from a KTX 1.1 file: the parsed container (texel data not copied) with the
// user data "ktxMetadata", "textureSizeInfo" and "isKtxTexture". Uploading it is the
// renderer's business (TextureUploader).
class KtxPoolTexture final : public PoolTexture
{
public:
    explicit KtxPoolTexture(KtxContainer container) : m_container(std::move(container)) {}
    [[nodiscard]] const KtxContainer &container() const { return m_container; }
    // The renderer's texture, once KtxTextureUploader made it.
    [[nodiscard]] const std::shared_ptr<scene::Texture> &sceneTexture() const
    {
        return m_sceneTexture;
    }
    void setSceneTexture(std::shared_ptr<scene::Texture> texture)
    {
        m_sceneTexture = std::move(texture);
    }
    void dispose() override;

private:
    KtxContainer m_container;
    std::shared_ptr<scene::Texture> m_sceneTexture;
};

// Loads camera-image textures from KTX files (plain or gzip-compressed) over HTTP(S): two
// attempts 500 ms apart, then a reported KtxNetworkException. A file that arrives but cannot
// be read fails at once with KtxFormatError (another download would not mend it).
class ThreeJsKtxLoader
{
public:
    static constexpr int kAttempts = 2;
    static constexpr std::chrono::milliseconds kRetryDelay{500};
    // Downloads and inflated files above this are refused.
    static constexpr qsizetype kMaxFileBytes = 256LL * 1024 * 1024;
    static constexpr std::chrono::milliseconds kTransferTimeout{30'000};

    // defaultResizeRate: the texture size over the source image size, for files that do not
    // tell the source size; a rate that is not a positive number counts as 1.
    ThreeJsKtxLoader(QNetworkAccessManager &network, kestrum::core::Clock &clock,
                     double defaultResizeRate = 1.0);

    // The texture, after at most two attempts. Fails with KtxNetworkException when neither
    // attempt brought a file, with KtxFormatError for an unreadable file, and with
    // std::invalid_argument for an address that is not http(s).
    [[nodiscard]] QCoro::Task<std::shared_ptr<PoolTexture>> load(QString url);
    // One attempt: the texture, or nullptr when the download brought no bytes.
    [[nodiscard]] QCoro::Task<std::shared_ptr<KtxPoolTexture>> fromNetwork(QString url);
    // The texture of the file's bytes (gzip or plain), with its size information.
    [[nodiscard]] std::shared_ptr<KtxPoolTexture> parse(const QByteArray &bytes) const;

    // The source and texture sizes of a texture of that size with that metadata.
    [[nodiscard]] TextureSizeInfo textureSizeInfo(int width, int height,
                                                  const QHash<QString, double> &metadata) const;
    // A derived source size snapped to the known camera sizes within 4 / rate pixels, else
    // rounded.
    [[nodiscard]] QSizeF alignWithKnownSizes(double width, double height) const;
    [[nodiscard]] double defaultResizeRate() const { return m_rate; }

    // The address's path (never its query, which holds a signed link's signature) when
    // shorter than 30 characters, else its last 30.
    [[nodiscard]] static QString userFriendlyUrl(const QString &url);

    // The texture pool's loader: one ThreeJsKtxLoader per load, with the pool's rate. The
    // network manager and the clock must outlive the pool.
    [[nodiscard]] static SharedTexturePool::KtxLoader forPool(QNetworkAccessManager &network,
                                                              kestrum::core::Clock &clock);

private:
    QNetworkAccessManager &m_network;
    kestrum::core::Clock &m_clock;
    double m_rate;
};

} // namespace halvane
