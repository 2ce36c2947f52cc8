#include "halvane/shared_widgets/image_loader.h"

#include "kestrum_telemetry/kestrum_telemetry_logger.h"
#include "kestrum_ui_kit/cards/network_image_cache.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace halvane {

using kestrum::ui_kit::NetworkImageCache;

ImageLoader::ImageLoader(NetworkImageCache &cache, NetworkImageSource source,
                         ReadyBuilder readyBuilder, StateCallback onState,
                         LoadingBuilder loadingBuilder, RetryLabelBuilder retryLabel,
                         QWidget *parent)
    : QWidget(parent), m_cache(cache), m_source(std::move(source)),
      m_readyBuilder(std::move(readyBuilder)), m_onState(std::move(onState)),
      m_loadingBuilder(std::move(loadingBuilder)), m_retryLabel(std::move(retryLabel)),
      m_layout(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("imageLoader"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    connect(&m_cache, &NetworkImageCache::loaded, this, [this](const QUrl &url) {
        if (url == m_source.url) {
            if (const auto image = m_cache.image(url)) {
                setState(ImageLoadState::ready, *image);
            }
        }
    });
    connect(&m_cache, &NetworkImageCache::failed, this,
            [this](const QUrl &url, const QString &error) {
                if (url == m_source.url) {
                    kestrum::telemetry::debugPrintException(error);
                    setState(ImageLoadState::error);
                }
            });
    load();
}

void ImageLoader::setSource(const NetworkImageSource &source)
{
    if (source == m_source) {
        return;
    }
    m_source = source;
    load();
}

void ImageLoader::retry()
{
    m_cache.forgetFailure(m_source.url);
    load();
}

void ImageLoader::load()
{
    ++m_loadsStarted;
    m_image.reset();
    setState(ImageLoadState::loading);
    if (const auto image = m_cache.image(m_source.url)) {
        setState(ImageLoadState::ready, *image);
        return;
    }
    m_cache.load(m_source.url);
    if (m_cache.state(m_source.url) == NetworkImageCache::State::failed) {
        setState(ImageLoadState::error);
    }
}

void ImageLoader::setState(ImageLoadState state, const std::optional<QImage> &image)
{
    const bool changed = state != m_state || image.has_value();
    m_state = state;
    if (image) {
        m_image = image;
    }
    if (m_onState) {
        m_onState(state, state == ImageLoadState::ready ? m_image : std::nullopt);
    }
    if (changed || !m_content) {
        rebuild();
    }
}

void ImageLoader::rebuild()
{
    if (m_content) {
        m_content->hide();
        m_content->deleteLater();
    }
    QWidget *content = nullptr;
    switch (m_state) {
    case ImageLoadState::loading:
        if (m_loadingBuilder) {
            content = m_loadingBuilder(this);
        }
        if (content == nullptr) {
            auto *busy = new QProgressBar(this);
            busy->setRange(0, 0); // indeterminate: the platform's circular indicator
            busy->setTextVisible(false);
            busy->setObjectName(QStringLiteral("imageLoaderProgress"));
            content = busy;
        }
        break;
    case ImageLoadState::ready:
        content = m_readyBuilder ? m_readyBuilder(this, *m_image) : new QWidget(this);
        break;
    case ImageLoadState::error: {
        auto *button =
            new QPushButton(m_retryLabel ? m_retryLabel() : QStringLiteral("Try again"), this);
        button->setObjectName(QStringLiteral("imageLoaderRetry"));
        button->setIcon(style()->standardIcon(QStyle::SP_MessageBoxCritical));
        button->setFlat(true);
        connect(button, &QPushButton::clicked, this, &ImageLoader::retry);
        content = button;
        break;
    }
    }
    m_content = content;
    m_layout->addWidget(content, 0, Qt::AlignCenter);
}

} // namespace halvane
