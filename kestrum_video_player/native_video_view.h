#pragma once

#include <QPointer>
#include <QWidget>

namespace kestrum::video_player {

class VideoPlayerController;

// How the picture is fitted into the space the view gets.
enum class VideoFit { fill, cover, contain, scaleDown, fitWidth, fitHeight, none };

// Shows a controller's picture: a small white spinner until the controller has a video
// output, then the picture on black, fitted, with a thin position bar along the bottom.
class NativeVideoView final : public QWidget
{
    Q_OBJECT

public:
    NativeVideoView(VideoPlayerController &controller, VideoFit fit, QWidget *parent = nullptr);

    // The surface's rectangle inside a space, for a picture of the ratio and natural size.
    [[nodiscard]] static QRectF surfaceRect(VideoFit fit, const QSizeF &space, double ratio,
                                            const QSizeF &natural);
    [[nodiscard]] QRectF surfaceRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void paintPositionBar(class QPainter &painter, const QRectF &surface) const;

    QPointer<VideoPlayerController> m_controller;
    VideoFit m_fit;
};

} // namespace kestrum::video_player
