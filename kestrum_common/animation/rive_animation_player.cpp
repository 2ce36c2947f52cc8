#include "kestrum_common/animation/rive_animation_player.h"

#include "platform/animation/animation_runtime.h"

#include <QPainter>
#include <QTimer>

namespace kestrum::common {

namespace {

constexpr int kAnimationFrameMs = 16;

QCoro::Task<void>
loadRiveAnimation(QPointer<RiveAnimationPlayer> player, platform::AnimationRuntime &runtime,
                  QString assetPath,
                  std::function<void(std::shared_ptr<platform::AnimationFile>)> onFile,
                  std::function<void()> onError)
{
    std::shared_ptr<platform::AnimationFile> file;
    try {
        file = co_await runtime.loadFromAsset(std::move(assetPath));
    } catch (...) {
        if (player)
            onError();
        co_return;
    }
    if (!player) {
        if (file)
            file->dispose();
        co_return;
    }
    if (file)
        onFile(std::move(file));
}

} // namespace

RiveAnimationPlayer::RiveAnimationPlayer(platform::AnimationRuntime &runtime, QString assetPath,
                                         QWidget *fallback, QWidget *parent)
    : QWidget(parent), m_runtime(runtime), m_assetPath(std::move(assetPath)), m_fallback(fallback),
      m_frameTimer(new QTimer(this))
{
    if (m_fallback) {
        m_fallback->setParent(this);
        m_fallback->hide();
    }
    m_frameTimer->setInterval(kAnimationFrameMs);
    connect(m_frameTimer, &QTimer::timeout, this, [this] {
        if (m_painter)
            m_painter->advance(kAnimationFrameMs / 1000.0);
        update();
    });
    load();
}

RiveAnimationPlayer::~RiveAnimationPlayer()
{
    if (m_painter)
        m_painter->dispose();
    if (m_file)
        m_file->dispose();
}

void RiveAnimationPlayer::load()
{
    loadRiveAnimation(
        QPointer<RiveAnimationPlayer>(this), m_runtime, m_assetPath,
        [this](std::shared_ptr<platform::AnimationFile> file) {
            try {
                std::shared_ptr<platform::AnimationArtboard> artboard = file->defaultArtboard();
                m_file = std::move(file);
                if (!artboard) {
                    markFailed();
                    return;
                }
                const QString name = artboard->animationNameAt(0);
                m_painter = m_runtime.createSingleAnimationPainter(*artboard, name);
                m_artboard = std::move(artboard);
                m_frameTimer->start();
                rebuild();
            } catch (...) {
                markFailed();
            }
        },
        [this] { markFailed(); });
}

void RiveAnimationPlayer::markFailed()
{
    m_failed = true;
    m_painter.reset();
    m_artboard.reset();
    rebuild();
}

void RiveAnimationPlayer::rebuild()
{
    if (m_fallback) {
        m_fallback->setVisible(m_failed && !isLoaded());
        m_fallback->setGeometry(rect());
    }
    updateGeometry();
    update();
}

QSize RiveAnimationPlayer::sizeHint() const
{
    if (isLoaded())
        return QSize(32, 32);
    if (m_failed && m_fallback)
        return m_fallback->sizeHint();
    return QSize(0, 0);
}

void RiveAnimationPlayer::resizeEvent(QResizeEvent *)
{
    if (m_fallback)
        m_fallback->setGeometry(rect());
}

void RiveAnimationPlayer::paintEvent(QPaintEvent *)
{
    if (!isLoaded())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    m_artboard->draw(painter, QRectF(rect()), *m_painter);
}

} // namespace kestrum::common
