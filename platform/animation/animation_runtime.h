#pragma once

#include <QCoroTask>
#include <QString>

#include <memory>
#include <stdexcept>

class QPainter;
class QRectF;

namespace platform {

// A painter that plays one named animation of an artboard.
class AnimationPainter
{
public:
    virtual ~AnimationPainter() = default;
    virtual void advance(double seconds) = 0;
    virtual void dispose() = 0;
};

// One artboard of an animation file: its animations and how to draw it.
class AnimationArtboard
{
public:
    virtual ~AnimationArtboard() = default;
    [[nodiscard]] virtual int animationCount() const = 0;
    // Throws std::out_of_range outside 0..animationCount() - 1.
    [[nodiscard]] virtual QString animationNameAt(int index) const = 0;
    virtual void draw(QPainter &painter, const QRectF &target, AnimationPainter &animation) = 0;
};

// A loaded animation file.
class AnimationFile
{
public:
    virtual ~AnimationFile() = default;
    // None when the file has no artboard.
    [[nodiscard]] virtual std::shared_ptr<AnimationArtboard> defaultArtboard() = 0;
    virtual void dispose() = 0;
};

// Raised when animation files cannot be played here at all.
class AnimationUnsupportedError final : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The vector-animation runtime that plays the app's packaged animation files.
class AnimationRuntime
{
public:
    // The app provides its runtime to the widgets below its window.
    static constexpr const char *kProvidedKey = "platform.AnimationRuntime";

    virtual ~AnimationRuntime() = default;
    // Throws when the asset is missing or cannot be read.
    virtual QCoro::Task<std::shared_ptr<AnimationFile>> loadFromAsset(QString assetPath) = 0;
    [[nodiscard]] virtual std::unique_ptr<AnimationPainter>
    createSingleAnimationPainter(AnimationArtboard &artboard, const QString &animationName) = 0;
};

// The runtime of this platform: there is no player for these animation files here, so every
// load fails with AnimationUnsupportedError and callers show their fallback.
class UnsupportedAnimationRuntime final : public AnimationRuntime
{
public:
    QCoro::Task<std::shared_ptr<AnimationFile>> loadFromAsset(QString assetPath) override;
    [[nodiscard]] std::unique_ptr<AnimationPainter>
    createSingleAnimationPainter(AnimationArtboard &artboard,
                                 const QString &animationName) override;
};

} // namespace platform
