#include "platform/animation/animation_runtime.h"

namespace platform {

QCoro::Task<std::shared_ptr<AnimationFile>>
UnsupportedAnimationRuntime::loadFromAsset(QString assetPath)
{
    throw AnimationUnsupportedError("Animation files are not supported on this platform: " +
                                    assetPath.toStdString());
    co_return std::shared_ptr<AnimationFile>();
}

std::unique_ptr<AnimationPainter>
UnsupportedAnimationRuntime::createSingleAnimationPainter(AnimationArtboard &, const QString &)
{
    throw AnimationUnsupportedError("Animation files are not supported on this platform");
}

} // namespace platform
