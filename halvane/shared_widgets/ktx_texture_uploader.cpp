#include "halvane/shared_widgets/ktx_texture_uploader.h"

#include "halvane/shared_widgets/three_js_ktx_loader.h"
#include "scene/core/texture.h"

#include <QOpenGLContext>
#include <QOffscreenSurface>
#include <QOpenGLFunctions>

#include <algorithm>
#include <cstring>

namespace halvane {

namespace {

constexpr unsigned kGlNumCompressedTextureFormats = 0x86A2;
constexpr unsigned kGlCompressedTextureFormats = 0x86A3;

} // namespace

KtxTextureUploader::KtxTextureUploader(SupportedFormats supportedFormats)
    : m_supportedFormats(std::move(supportedFormats))
{}

std::vector<std::uint32_t> KtxTextureUploader::currentContextFormats()
{
    QOpenGLContext *context = QOpenGLContext::currentContext();
    if (!context)
        return {};
    return formatsOf(*context);
}

std::vector<std::uint32_t> KtxTextureUploader::sharedContextFormats()
{
    if (QOpenGLContext::currentContext())
        return currentContextFormats();
    // Loads finish outside any paint: ask a context of the views' share group instead.
    QOpenGLContext context;
    context.setShareContext(QOpenGLContext::globalShareContext());
    if (!context.create())
        return {};
    QOffscreenSurface surface;
    surface.setFormat(context.format());
    surface.create();
    if (!context.makeCurrent(&surface))
        return {};
    auto formats = formatsOf(context);
    context.doneCurrent();
    return formats;
}

std::vector<std::uint32_t> KtxTextureUploader::formatsOf(QOpenGLContext &context)
{
    QOpenGLFunctions *gl = context.functions();
    int count = 0;
    gl->glGetIntegerv(kGlNumCompressedTextureFormats, &count);
    std::vector<int> formats(static_cast<std::size_t>(std::max(count, 0)));
    if (count > 0)
        gl->glGetIntegerv(kGlCompressedTextureFormats, formats.data());
    return {formats.begin(), formats.end()};
}

void KtxTextureUploader::initTexture(PoolTexture &texture)
{
    auto *ktx = dynamic_cast<KtxPoolTexture *>(&texture);
    if (!ktx || ktx->sceneTexture())
        return;
    const KtxContainer &container = ktx->container();
    if (!container.isCompressed())
        throw KtxFormatError("Only block-compressed KTX textures can be uploaded");
    if (!m_formats)
        m_formats = m_supportedFormats();
    const std::vector<std::uint32_t> &formats = *m_formats;
    if (std::find(formats.begin(), formats.end(), container.glInternalFormat) == formats.end())
        throw KtxFormatError(QStringLiteral("Compressed texture format 0x%1 is not supported by "
                                            "this graphics driver")
                                 .arg(container.glInternalFormat, 0, 16)
                                 .toStdString());
    std::vector<scene::CompressedMipLevel> levels;
    levels.reserve(container.levels.size());
    for (int i = 0; i < static_cast<int>(container.levels.size()); ++i) {
        const QByteArray data = container.levelData(i);
        scene::CompressedMipLevel level;
        level.width = container.levels[static_cast<std::size_t>(i)].width;
        level.height = container.levels[static_cast<std::size_t>(i)].height;
        level.data.resize(static_cast<std::size_t>(data.size()));
        std::memcpy(level.data.data(), data.constData(), level.data.size());
        levels.push_back(std::move(level));
    }
    auto sceneTexture =
        scene::Texture::fromCompressed(std::move(levels), container.glInternalFormat);
    if (container.levels.size() > 1)
        sceneTexture->minFilter = scene::TextureFilter::LinearMipmapLinear;
    // "isKtxTexture", "textureSizeInfo" and "ktxMetadata" travel with the texture the meshes
    // show (flipping a mesh's texture coordinates reads them there).
    sceneTexture->userData = ktx->userData;
    ktx->setSceneTexture(std::move(sceneTexture));
}

} // namespace halvane
