#pragma once

#include <QPointer>
#include <QSizeF>
#include <QUrl>
#include <QWidget>

#include <memory>

class QTimer;

namespace kestrum::common {
class SyncPlaybackCubit;
}

namespace kestrum::video_player {

class NativeVideoView;
class SyncPlaybackSupportVideoController;
class VideoPlayerController;
class VideoPlayerPlatform;

// A video shown where a page places it. It opens the address with a controller of the
// platform provided above it, shows a black 16:9 box with a spinner until the picture's
// size is known, then the picture at its own ratio. Inside a synchronised playback group it
// joins the group (starting muted when the group plays). Holding a pointer down on the
// picture pauses the video, or its whole group, until release.
class VideoPlayerWidget final : public QWidget
{
    Q_OBJECT

public:
    // Throws std::logic_error when no video platform is provided above the parent.
    VideoPlayerWidget(QUrl uri, bool autoPlay, bool looping, QWidget *parent);
    ~VideoPlayerWidget() override;

    [[nodiscard]] bool isInitialized() const { return m_initialized; }
    [[nodiscard]] double aspectRatio() const;
    [[nodiscard]] VideoPlayerController &controller() const { return *m_controller; }
    [[nodiscard]] SyncPlaybackSupportVideoController *groupAdapter() const
    {
        return m_adapter.get();
    }
    [[nodiscard]] bool isPausedByHold() const { return m_pausedByHold; }

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void open();
    void onControllerChanged();
    void onHoldStart();
    void onHoldEnd();
    void layoutPicture();

    QUrl m_uri;
    bool m_autoPlay;
    bool m_looping;
    std::unique_ptr<VideoPlayerController> m_controller;
    std::unique_ptr<SyncPlaybackSupportVideoController> m_adapter;
    QPointer<common::SyncPlaybackCubit> m_group;
    NativeVideoView *m_view = nullptr;
    bool m_initialized = false;
    QSizeF m_lastSize;
    bool m_lastPlaying = false;
    // Hold to pause.
    QTimer *m_holdTimer;
    bool m_holding = false;
    bool m_pausedByHold = false;
    bool m_wasPlayingBackward = false;
};

} // namespace kestrum::video_player
