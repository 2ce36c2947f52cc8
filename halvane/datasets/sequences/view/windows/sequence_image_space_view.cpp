#include "halvane/datasets/sequences/view/windows/sequence_image_space_view.h"

#include "halvane/common/views/common_palette.h"
#include "halvane/datasets/sequences/cubit/lidar_sequence_data_loader_cubit.h"
#include "halvane/datasets/sequences/view/windows/sequence_image_space_viewports.h"
#include "halvane/i18n/s.h"

#include <kestrum_common/lidar/frame_selection_and_visibility_controller_cubit.h>
#include <kestrum_common/painting/image_with_color_transformation_painter.h>
#include <kestrum_common/utils/image_color_transformation_cubit.h>
#include <kestrum_ui_kit/cards/network_image_cache.h>

#include <QActionEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace halvane::sequences {

namespace {

constexpr double kImageSpaceMinimumViewportShare = 0.05;
constexpr int kImageSpaceActionStripMargin = 6;

// The camera's image in the loaded frame with the key; the selection's own copy of the frame
// when the loader does not hold it.
std::optional<kestrum::common::LidarCameraImage>
imageSpaceCameraImage(const kestrum::common::LidarFrame &selected,
                      const LidarSequenceDataLoaderCubit *loader,
                      const kestrum::common::CameraSensorId &camera)
{
    const auto *images = &selected.data.cameraImages;
    if (loader) {
        for (const auto &frame : loader->state().lidarSequenceData.frames()) {
            if (frame.frameKey == selected.frameKey) {
                images = &frame.data.cameraImages;
                break;
            }
        }
    }
    for (const auto &image : *images) {
        if (image.sensorId == camera)
            return image;
    }
    return std::nullopt;
}

} // namespace

SequenceImageSpaceView::SequenceImageSpaceView(SequenceImageSpaceViewInputs inputs, QWidget *parent)
    : QWidget(parent), m_camera(inputs.camera), m_inputs(std::move(inputs))
{
    setObjectName(QStringLiteral("hv-datasets-sequences-image-space"));
    setMinimumSize(40, 40);
    m_actionStrip = new QWidget(this);
    m_actionStrip->setObjectName(QStringLiteral("hv-datasets-sequences-image-space-actions"));
    m_actionLayout = new QHBoxLayout(m_actionStrip);
    m_actionLayout->setContentsMargins(0, 0, 0, 0);
    m_actionLayout->setSpacing(4);
    m_actionStrip->hide();

    if (m_inputs.viewports)
        m_initialViewport = m_inputs.viewports->viewportOf(m_camera);

    if (m_inputs.frameSelection) {
        m_inputs.frameSelection->listen(
            this, [this](const kestrum::common::FrameSelectionAndVisibilityControllerState &) {
                refresh();
            });
    }
    if (m_inputs.loader) {
        m_inputs.loader->listen(this, [this](const LidarSequenceDataLoaderState &) { refresh(); });
    }
    if (m_inputs.colors) {
        m_inputs.colors->listen(
            this,
            [this](const kestrum::common::ImageColorTransformationCubitState &) { applyColors(); });
    }
    refresh();
}

SequenceImageSpaceView::~SequenceImageSpaceView() = default;

void SequenceImageSpaceView::refresh()
{
    std::optional<kestrum::common::LidarFrameKey> frameKey;
    std::optional<kestrum::common::LidarCameraImage> image;
    if (m_inputs.frameSelection) {
        const auto &selected = m_inputs.frameSelection->state().selectedFrameState.frame();
        if (selected) {
            frameKey = selected->frameKey;
            image = imageSpaceCameraImage(*selected, m_inputs.loader, m_camera);
        }
    }
    const bool sameFrame = frameKey == m_frameKey;
    const bool sameImage = image.has_value() == m_image.has_value() &&
                           (!image || image->imageUrl == m_image->imageUrl);
    if (sameFrame && sameImage && m_content != Content::empty)
        return;
    m_frameKey = frameKey;
    m_image = image;
    if (!frameKey) {
        m_content = Content::empty;
        m_url.clear();
    } else if (!image) {
        m_content = Content::noData;
        m_url.clear();
    } else if (!sameImage || m_content == Content::noData || m_content == Content::empty) {
        startLoading();
    }
    update();
    Q_EMIT shownImageChanged();
}

void SequenceImageSpaceView::startLoading()
{
    m_url = QUrl(m_image->imageUrl);
    auto &cache = kestrum::ui_kit::NetworkImageCache::of(this);
    followCache(cache);
    switch (cache.state(m_url)) {
    case kestrum::ui_kit::NetworkImageCache::State::loaded:
        onImageReady(m_url);
        return;
    case kestrum::ui_kit::NetworkImageCache::State::failed:
        onImageFailed(m_url);
        return;
    case kestrum::ui_kit::NetworkImageCache::State::unknown:
    case kestrum::ui_kit::NetworkImageCache::State::loading:
        break;
    }
    // The last picture stays on screen until the next one is in, so playback does not flicker.
    if (m_picture.isNull())
        m_content = Content::loading;
    cache.load(m_url);
}

void SequenceImageSpaceView::followCache(kestrum::ui_kit::NetworkImageCache &cache)
{
    // The cache is the one of the window the view is shown in, known only once it has its
    // parents: a view made before it is placed would otherwise wait on another cache.
    if (m_cache == &cache)
        return;
    if (m_cache)
        disconnect(m_cache, nullptr, this, nullptr);
    m_cache = &cache;
    connect(&cache, &kestrum::ui_kit::NetworkImageCache::loaded, this,
            &SequenceImageSpaceView::onImageReady);
    connect(&cache, &kestrum::ui_kit::NetworkImageCache::failed, this,
            [this](const QUrl &url, const QString &) { onImageFailed(url); });
}

void SequenceImageSpaceView::onImageReady(const QUrl &url)
{
    if (url != m_url || m_url.isEmpty())
        return;
    const auto image = kestrum::ui_kit::NetworkImageCache::of(this).image(url);
    if (!image) {
        onImageFailed(url);
        return;
    }
    const bool sizeChanged = m_decoded.size() != image->size();
    m_decoded = *image;
    m_content = Content::image;
    if (sizeChanged || m_viewport.isEmpty()) {
        const QRectF whole(QPointF(0, 0), QSizeF(m_decoded.size()));
        QRectF start = whole;
        if (m_initialViewport && whole.intersects(*m_initialViewport))
            start = m_initialViewport->intersected(whole);
        m_initialViewport.reset();
        setViewport(start, false);
    }
    applyColors();
    Q_EMIT pictureChanged();
}

void SequenceImageSpaceView::onImageFailed(const QUrl &url)
{
    if (url != m_url || m_url.isEmpty())
        return;
    m_content = Content::failed;
    m_decoded = QImage();
    m_picture = QImage();
    update();
}

void SequenceImageSpaceView::applyColors()
{
    if (m_decoded.isNull()) {
        m_picture = QImage();
        update();
        return;
    }
    if (!m_inputs.colors) {
        m_picture = m_decoded;
        update();
        return;
    }
    const auto &colors = m_inputs.colors->state();
    kestrum::common::ImageWithColorTransformationPainter painter;
    painter.image = m_decoded;
    painter.colorMatrix = colors.rowMajorMatrix();
    painter.brightness = colors.brightness;
    painter.contrast = colors.contrast;
    painter.exposure = colors.exposure;
    painter.highlights = colors.highlights;
    painter.saturation = colors.saturation;
    painter.shadows = colors.shadows;
    painter.gamma = colors.gamma;
    QImage picture(m_decoded.size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
        QPainter canvas(&picture);
        painter.paint(canvas);
    }
    m_picture = std::move(picture);
    update();
}

void SequenceImageSpaceView::setViewport(const QRectF &viewport, bool report)
{
    if (viewport == m_viewport)
        return;
    m_viewport = viewport;
    update();
    if (report && m_inputs.viewports)
        m_inputs.viewports->onViewportChanged(m_camera, m_viewport);
}

QRectF SequenceImageSpaceView::targetRect() const
{
    if (m_viewport.isEmpty())
        return {};
    const double scale = std::min(width() / m_viewport.width(), height() / m_viewport.height());
    const QSizeF size(m_viewport.width() * scale, m_viewport.height() * scale);
    return {QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size};
}

void SequenceImageSpaceView::paintEvent(QPaintEvent *event)
{
    (void)event;
    QPainter painter(this);
    painter.fillRect(rect(), common_palette::canvas(this));
    if (m_content == Content::image && !m_picture.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(targetRect(), m_picture, m_viewport);
        return;
    }
    // An image that would not load reads as missing, as a missing one does.
    if (m_content != Content::noData && m_content != Content::failed)
        return;
    painter.setPen(common_palette::secondaryText(this));
    painter.drawText(rect(), Qt::AlignCenter, S::of(this).sequenceViewer_window_noData());
}

void SequenceImageSpaceView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // An image asked for before the view was placed went to the cache found then; ask the
    // cache of the window it is shown in.
    if (m_image && m_content == Content::loading &&
        m_cache != &kestrum::ui_kit::NetworkImageCache::of(this))
        startLoading();
}

void SequenceImageSpaceView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeActionStrip();
}

void SequenceImageSpaceView::wheelEvent(QWheelEvent *event)
{
    if (m_content != Content::image || m_viewport.isEmpty()) {
        event->ignore();
        return;
    }
    const QRectF target = targetRect();
    const QPointF position = event->position();
    // The image point under the cursor stays under it.
    const QPointF anchor(
        m_viewport.left() + (position.x() - target.left()) / target.width() * m_viewport.width(),
        m_viewport.top() + (position.y() - target.top()) / target.height() * m_viewport.height());
    const double factor = std::pow(0.999, event->angleDelta().y());
    const QSizeF whole(m_decoded.size());
    const double minimumWidth = whole.width() * kImageSpaceMinimumViewportShare;
    const double width = std::clamp(m_viewport.width() * factor,
                                    std::min(minimumWidth, whole.width()), whole.width());
    const double scale = width / m_viewport.width();
    QRectF next(anchor.x() - (anchor.x() - m_viewport.left()) * scale,
                anchor.y() - (anchor.y() - m_viewport.top()) * scale, width,
                m_viewport.height() * scale);
    next.moveLeft(std::clamp(next.left(), 0.0, std::max(0.0, whole.width() - next.width())));
    next.moveTop(std::clamp(next.top(), 0.0, std::max(0.0, whole.height() - next.height())));
    setViewport(next, true);
    event->accept();
}

void SequenceImageSpaceView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_content == Content::image) {
        m_dragFrom = event->position();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void SequenceImageSpaceView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragFrom || m_viewport.isEmpty()) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    const QRectF target = targetRect();
    const QPointF moved = event->position() - *m_dragFrom;
    m_dragFrom = event->position();
    const double perPixel = m_viewport.width() / std::max(1.0, target.width());
    QRectF next = m_viewport.translated(-moved.x() * perPixel, -moved.y() * perPixel);
    const QSizeF whole(m_decoded.size());
    next.moveLeft(std::clamp(next.left(), 0.0, std::max(0.0, whole.width() - next.width())));
    next.moveTop(std::clamp(next.top(), 0.0, std::max(0.0, whole.height() - next.height())));
    setViewport(next, true);
    event->accept();
}

void SequenceImageSpaceView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_dragFrom.reset();
    QWidget::mouseReleaseEvent(event);
}

void SequenceImageSpaceView::actionEvent(QActionEvent *event)
{
    QWidget::actionEvent(event);
    rebuildActionStrip();
}

void SequenceImageSpaceView::rebuildActionStrip()
{
    while (auto *item = m_actionLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (QAction *action : actions()) {
        auto *button = new QToolButton(m_actionStrip);
        button->setDefaultAction(action);
        button->setAutoRaise(true);
        m_actionLayout->addWidget(button);
    }
    // The strip lies over the image: it takes the theme's toolbar colours.
    QPalette palette = m_actionStrip->palette();
    palette.setColor(QPalette::Window, common_palette::toolbar(this));
    palette.setColor(QPalette::Button, common_palette::toolbar(this));
    palette.setColor(QPalette::ButtonText, common_palette::text(this));
    palette.setColor(QPalette::WindowText, common_palette::text(this));
    m_actionStrip->setPalette(palette);
    m_actionStrip->setAutoFillBackground(true);
    m_actionStrip->setVisible(!actions().isEmpty());
    m_actionStrip->adjustSize();
    placeActionStrip();
}

void SequenceImageSpaceView::placeActionStrip()
{
    m_actionStrip->adjustSize();
    m_actionStrip->move(width() - m_actionStrip->width() - kImageSpaceActionStripMargin,
                        kImageSpaceActionStripMargin);
    m_actionStrip->raise();
}

} // namespace halvane::sequences
