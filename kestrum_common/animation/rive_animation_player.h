#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>

class QTimer;

namespace platform {
class AnimationArtboard;
class AnimationFile;
class AnimationPainter;
class AnimationRuntime;
} // namespace platform

namespace kestrum::common {

// A looping vector animation from a packaged animation file: the first animation of the
// file's default artboard. Shows the fallback when the file cannot be used, and nothing (no
// space taken) while it loads.
class RiveAnimationPlayer final : public QWidget
{
    Q_OBJECT

public:
    // The fallback becomes the player's child.
    RiveAnimationPlayer(platform::AnimationRuntime &runtime, QString assetPath, QWidget *fallback,
                        QWidget *parent = nullptr);
    ~RiveAnimationPlayer() override;

    [[nodiscard]] bool isLoaded() const { return m_artboard && m_painter; }
    [[nodiscard]] bool hasFailed() const { return m_failed; }
    [[nodiscard]] QWidget *fallback() const { return m_fallback; }

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void load();
    void markFailed();
    void rebuild();

    platform::AnimationRuntime &m_runtime;
    QString m_assetPath;
    QPointer<QWidget> m_fallback;
    std::shared_ptr<platform::AnimationFile> m_file;
    std::shared_ptr<platform::AnimationArtboard> m_artboard;
    std::unique_ptr<platform::AnimationPainter> m_painter;
    QTimer *m_frameTimer;
    bool m_failed = false;
};

} // namespace kestrum::common
