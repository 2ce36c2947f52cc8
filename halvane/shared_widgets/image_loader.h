#pragma once

#include <QImage>
#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace kestrum::ui_kit {
class NetworkImageCache;
}

namespace halvane {

enum class ImageLoadState { loading, ready, error };

// A network image to resolve: its URL and scale (equal when both are equal).
struct NetworkImageSource
{
    QUrl url;
    double scale = 1.0;

    bool operator==(const NetworkImageSource &) const = default;
};

// Resolves a network image, tells its owner about each change, hands the decoded image to a
// builder when ready and offers "Try again" when it failed.
class ImageLoader final : public QWidget
{
    Q_OBJECT

public:
    using ReadyBuilder = std::function<QWidget *(QWidget *parent, const QImage &image)>;
    using StateCallback = std::function<void(ImageLoadState, const std::optional<QImage> &)>;
    using LoadingBuilder = std::function<QWidget *(QWidget *parent)>;
    using RetryLabelBuilder = std::function<QString()>;

    ImageLoader(kestrum::ui_kit::NetworkImageCache &cache, NetworkImageSource source,
                ReadyBuilder readyBuilder, StateCallback onState = {},
                LoadingBuilder loadingBuilder = {}, RetryLabelBuilder retryLabel = {},
                QWidget *parent = nullptr);

    // A different source loads again; an equal one changes nothing.
    void setSource(const NetworkImageSource &source);
    void retry();

    [[nodiscard]] ImageLoadState state() const { return m_state; }
    [[nodiscard]] int loadsStarted() const { return m_loadsStarted; }

private:
    void load();
    void setState(ImageLoadState state, const std::optional<QImage> &image = std::nullopt);
    void rebuild();

    kestrum::ui_kit::NetworkImageCache &m_cache;
    NetworkImageSource m_source;
    ReadyBuilder m_readyBuilder;
    StateCallback m_onState;
    LoadingBuilder m_loadingBuilder;
    RetryLabelBuilder m_retryLabel;
    ImageLoadState m_state = ImageLoadState::loading;
    std::optional<QImage> m_image;
    QVBoxLayout *m_layout;
    QPointer<QWidget> m_content;
    int m_loadsStarted = 0;
};

} // namespace halvane
