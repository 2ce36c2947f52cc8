#pragma once

#include "kestrum_common/lidar/lidar_data.h"
#include "kestrum_common/lidar/lidar_frame_key.h"

#include <QImage>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QUrl>
#include <QWidget>

#include <optional>

class QHBoxLayout;

namespace kestrum::ui_kit {
class NetworkImageCache;
}
namespace kestrum::common {
class FrameSelectionAndVisibilityControllerCubit;
class ImageColorTransformationCubit;
} // namespace kestrum::common

namespace halvane::sequences {

class LidarSequenceDataLoaderCubit;
class SequenceImageSpaceViewports;

// What one camera window of the viewer follows. Every holder may be null: without the frame
// selection nothing is shown, without the colours the image is shown as it is.
struct SequenceImageSpaceViewInputs
{
    kestrum::common::CameraSensorId camera;
    LidarSequenceDataLoaderCubit *loader = nullptr;
    kestrum::common::FrameSelectionAndVisibilityControllerCubit *frameSelection = nullptr;
    kestrum::common::ImageColorTransformationCubit *colors = nullptr;
    SequenceImageSpaceViewports *viewports = nullptr;
};

// The image space of one camera: the image of that camera in the selected frame, drawn with
// the viewer's colour transformation. Nothing is shown while no frame is selected and "No data"
// when the selected frame has no image of the camera. The wheel zooms and a drag pans; every
// change of the part shown is reported to the viewports, whose stored part the window starts
// from.
//
// Actions added to the window (QWidget::addAction) appear as small buttons at its top right:
// the popups opened from a camera window attach their entries there and read the shown image
// from shownImage().
class SequenceImageSpaceView final : public QWidget
{
    Q_OBJECT

public:
    enum class Content { empty, noData, loading, image, failed };

    explicit SequenceImageSpaceView(SequenceImageSpaceViewInputs inputs, QWidget *parent = nullptr);
    ~SequenceImageSpaceView() override;

    [[nodiscard]] const kestrum::common::CameraSensorId &camera() const { return m_camera; }
    [[nodiscard]] Content content() const { return m_content; }
    // The camera's image in the selected frame, when there is one.
    [[nodiscard]] const std::optional<kestrum::common::LidarCameraImage> &shownImage() const
    {
        return m_image;
    }
    [[nodiscard]] const std::optional<kestrum::common::LidarFrameKey> &shownFrameKey() const
    {
        return m_frameKey;
    }
    // The decoded image with the colour transformation applied; null until loaded.
    [[nodiscard]] const QImage &picture() const { return m_picture; }
    // The part of the image shown, in image pixels; empty until an image is loaded.
    [[nodiscard]] QRectF viewport() const { return m_viewport; }
    // The button strip of the window's actions.
    [[nodiscard]] QWidget *actionStrip() const { return m_actionStrip; }

Q_SIGNALS:
    // Another frame or image of the camera is shown (also when it went away).
    void shownImageChanged();
    // The image of the shown frame was decoded and is drawn.
    void pictureChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void actionEvent(QActionEvent *event) override;

private:
    void followCache(kestrum::ui_kit::NetworkImageCache &cache);
    void refresh();
    void startLoading();
    void onImageReady(const QUrl &url);
    void onImageFailed(const QUrl &url);
    void applyColors();
    void setViewport(const QRectF &viewport, bool report);
    [[nodiscard]] QRectF targetRect() const;
    void rebuildActionStrip();
    void placeActionStrip();

    kestrum::common::CameraSensorId m_camera;
    SequenceImageSpaceViewInputs m_inputs;
    Content m_content = Content::empty;
    std::optional<kestrum::common::LidarCameraImage> m_image;
    std::optional<kestrum::common::LidarFrameKey> m_frameKey;
    QUrl m_url;
    QPointer<kestrum::ui_kit::NetworkImageCache> m_cache;
    QImage m_decoded;
    QImage m_picture;
    QRectF m_viewport;
    std::optional<QRectF> m_initialViewport;
    std::optional<QPointF> m_dragFrom;
    QWidget *m_actionStrip = nullptr;
    QHBoxLayout *m_actionLayout = nullptr;
};

} // namespace halvane::sequences
