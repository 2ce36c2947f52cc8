#include "kestrum_ui_kit/cards/ui_kit_network_image.h"

#include "kestrum_ui_kit/icons/ui_kit_free_glyph.h"
#include "kestrum_ui_kit/cards/network_image_cache.h"

#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/icons/ui_kit_icon.h"

#include <QPainter>

namespace kestrum::ui_kit {

UIKitNetworkImage::UIKitNetworkImage(const QUrl &url, bool cover, QWidget *parent)
    : QWidget(parent), m_url(url), m_cover(cover)
{
    setObjectName(QStringLiteral("networkImage"));
}

bool UIKitNetworkImage::isLoaded() const
{
    return NetworkImageCache::of(this).state(m_url) == NetworkImageCache::State::loaded;
}

bool UIKitNetworkImage::showsFallback() const
{
    return NetworkImageCache::of(this).state(m_url) == NetworkImageCache::State::failed;
}

void UIKitNetworkImage::showEvent(QShowEvent *)
{
    // The loader is looked up once the widget sits in its window (the region's loader).
    NetworkImageCache &cache = NetworkImageCache::of(this);
    if (!m_connected) {
        m_connected = true;
        connect(&cache, &NetworkImageCache::loaded, this, [this](const QUrl &url) {
            if (url == m_url)
                update();
        });
        connect(&cache, &NetworkImageCache::failed, this, [this](const QUrl &url) {
            if (url == m_url)
                update();
        });
    }
    cache.load(m_url);
}

void UIKitNetworkImage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    NetworkImageCache &cache = NetworkImageCache::of(this);
    const std::optional<QImage> image = cache.image(m_url);
    if (!image) {
        painter.fillRect(rect(), UIKitColor::getAppCardColor(this));
        if (cache.state(m_url) == NetworkImageCache::State::failed) {
            painter.setRenderHint(QPainter::Antialiasing);
            // The "image slash" mark.
            withFreeGlyph(UIKitIcon::solid(0xE1B7))
                .paint(painter, QRectF(rect()), 24, UIKitColor::getTextColorL600D400(this));
        } else if (cache.state(m_url) == NetworkImageCache::State::unknown && isVisible()) {
            // Evicted meanwhile: ask again.
            cache.load(m_url);
        }
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSizeF box = size();
    QSizeF scaled = image->size();
    scaled.scale(box, m_cover ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio);
    const QRectF target((box.width() - scaled.width()) / 2, (box.height() - scaled.height()) / 2,
                        scaled.width(), scaled.height());
    painter.setClipRect(rect());
    painter.drawImage(target, *image);
}

} // namespace kestrum::ui_kit
