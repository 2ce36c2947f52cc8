#include "kestrum_video_player/video_player_widget.h"

#include "kestrum_video_player/native_video_view.h"
#include "kestrum_video_player/sync_playback_support_video_controller.h"
#include "kestrum_video_player/video_player_controller.h"
#include "kestrum_video_player/video_player_platform.h"

#include "kestrum_common/playback/sync_playback_cubit.h"
#include "kestrum_common/utils/tree_provider.h"

#include <kestrum_ui_kit/colors/ui_kit_color.h>

#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

namespace kestrum::video_player {

namespace {

// A press held this long is a hold.
constexpr std::chrono::milliseconds kVideoHoldDelay{500};
constexpr double kVideoPlaceholderSpinnerSize = 36;

QCoro::Task<void> openVideoPlayerWidget(QPointer<VideoPlayerWidget> widget,
                                        VideoPlayerController *controller, VideoPlayerConfig config,
                                        std::function<void()> afterOpening)
{
    co_await controller->initialize(std::move(config));
    if (widget)
        afterOpening();
}

} // namespace

VideoPlayerWidget::VideoPlayerWidget(QUrl uri, bool autoPlay, bool looping, QWidget *parent)
    : QWidget(parent), m_uri(std::move(uri)), m_autoPlay(autoPlay), m_looping(looping),
      m_holdTimer(new QTimer(this))
{
    m_controller = VideoPlayerPlatform::of(this).createController();
    connect(m_controller.get(), &VideoPlayerController::changed, this,
            &VideoPlayerWidget::onControllerChanged);
    m_holdTimer->setSingleShot(true);
    m_holdTimer->setInterval(kVideoHoldDelay);
    connect(m_holdTimer, &QTimer::timeout, this, &VideoPlayerWidget::onHoldStart);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // Opened on the next turn, once the element sits where the page put it.
    QMetaObject::invokeMethod(this, &VideoPlayerWidget::open, Qt::QueuedConnection);
}

VideoPlayerWidget::~VideoPlayerWidget()
{
    if (m_adapter && m_group) {
        const auto position = m_adapter->currentPosition();
        if (position && *position > std::chrono::microseconds(0))
            m_group->setInitialPosition(*position);
        m_group->unregisterVideoPlayerController(*m_adapter);
    }
    if (m_adapter)
        m_adapter->dispose();
    disconnect(m_controller.get(), nullptr, this, nullptr);
    m_controller->dispose();
}

void VideoPlayerWidget::open()
{
    common::SyncPlaybackCubit *group = common::findProvided<common::SyncPlaybackCubit>(this);
    VideoPlayerConfig config;
    config.uri = m_uri;
    if (group && group->sharedPosition() >= std::chrono::microseconds(1))
        config.startPosition = group->sharedPosition();
    const bool autoPlay =
        group && group->isPlayRequested() ? *group->isPlayRequested() : m_autoPlay;
    config.autoPlay = autoPlay;
    config.looping = m_looping;
    config.playbackSpeed = 1.0;
    // Videos that start by themselves are muted.
    config.volume = autoPlay ? 0.0 : 1.0;
    openVideoPlayerWidget(
        QPointer<VideoPlayerWidget>(this), m_controller.get(), std::move(config), [this] {
            common::SyncPlaybackCubit *found =
                common::findProvided<common::SyncPlaybackCubit>(this);
            if (!found || found->isClosed())
                return;
            m_adapter = std::make_unique<SyncPlaybackSupportVideoController>(*found, *m_controller);
            found->registerVideoPlayerController(*m_adapter);
            m_group = found;
        });
}

double VideoPlayerWidget::aspectRatio() const
{
    if (!m_initialized)
        return kDefaultVideoAspectRatio;
    if (m_lastSize.width() > 0 && m_lastSize.height() > 0)
        return m_lastSize.width() / m_lastSize.height();
    return kDefaultVideoAspectRatio;
}

int VideoPlayerWidget::heightForWidth(int width) const
{
    return int(std::lround(double(width) / aspectRatio()));
}

QSize VideoPlayerWidget::sizeHint() const
{
    return QSize(320, heightForWidth(320));
}

void VideoPlayerWidget::onControllerChanged()
{
    const auto *ready = m_controller->readyState();
    if (!ready)
        return;
    if (m_initialized && ready->size == m_lastSize && ready->isPlaying == m_lastPlaying)
        return;
    const bool sizeChanged = !m_initialized || ready->size != m_lastSize;
    m_initialized = true;
    m_lastSize = ready->size;
    m_lastPlaying = ready->isPlaying;
    if (!m_view) {
        m_view = new NativeVideoView(*m_controller, VideoFit::contain, this);
        m_view->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_view->show();
    }
    if (sizeChanged)
        updateGeometry();
    layoutPicture();
    update();
}

void VideoPlayerWidget::layoutPicture()
{
    if (!m_view)
        return;
    const QRectF box =
        NativeVideoView::surfaceRect(VideoFit::contain, QSizeF(size()), aspectRatio(), {});
    m_view->setGeometry(box.toAlignedRect());
}

void VideoPlayerWidget::resizeEvent(QResizeEvent *)
{
    layoutPicture();
}

void VideoPlayerWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRectF box =
        NativeVideoView::surfaceRect(VideoFit::contain, QSizeF(size()), aspectRatio(), {});
    painter.fillRect(box, Qt::black);
    if (m_initialized)
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(ui_kit::UIKitColor::getPrimaryButton(this), 3);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    const QRectF spinner(
        box.center() - QPointF(kVideoPlaceholderSpinnerSize / 2, kVideoPlaceholderSpinnerSize / 2),
        QSizeF(kVideoPlaceholderSpinnerSize, kVideoPlaceholderSpinnerSize));
    painter.drawArc(spinner, 90 * 16, -270 * 16);
}

void VideoPlayerWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_initialized)
        return;
    m_holding = true;
    m_holdTimer->start();
}

void VideoPlayerWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_holding)
        return;
    m_holding = false;
    m_holdTimer->stop();
    onHoldEnd();
}

void VideoPlayerWidget::onHoldStart()
{
    // The group is looked up at each press, so an element not registered with it still
    // pauses and resumes it.
    common::SyncPlaybackCubit *group = common::findProvided<common::SyncPlaybackCubit>(this);
    bool playing = false;
    if (group) {
        playing = group->state().isPlaying();
    } else if (const auto *ready = m_controller->readyState()) {
        playing = ready->isPlaying;
    }
    m_pausedByHold = playing;
    if (!playing)
        return;
    if (group) {
        m_wasPlayingBackward = group->state().isPlayingBackward;
        group->pauseRequested();
    } else {
        m_controller->pause();
    }
}

void VideoPlayerWidget::onHoldEnd()
{
    if (!m_pausedByHold)
        return;
    m_pausedByHold = false;
    common::SyncPlaybackCubit *group = common::findProvided<common::SyncPlaybackCubit>(this);
    if (group) {
        if (m_wasPlayingBackward)
            group->playBackwardRequested();
        else
            group->playRequested();
        m_wasPlayingBackward = false;
    } else {
        m_controller->play();
    }
}

} // namespace kestrum::video_player
