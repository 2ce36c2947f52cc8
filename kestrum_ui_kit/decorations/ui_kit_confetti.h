#pragma once

#include "kestrum_ui_kit/decorations/confetti_emitter.h"

#include <QWidget>

namespace kestrum::ui_kit {

class UIKitTimer;

// Lays a looping confetti burst over a page: 300 ms after it is first shown the emitter at the top
// centre starts 5 s runs, one after another, until a tap anywhere stops it (another tap starts
// it again). Without enabled it is just the page and catches no taps.
class UIKitConfetti final : public QWidget
{
    Q_OBJECT

public:
    UIKitConfetti(QWidget *child, bool enabled, QWidget *parent = nullptr,
                  std::optional<unsigned> seed = std::nullopt);

    [[nodiscard]] bool isPlaying() const { return m_playing; }
    [[nodiscard]] const ConfettiEmitter &emitter() const { return m_emitter; }
    [[nodiscard]] QWidget *child() const { return m_child; }
    void play();
    void stop();

    static constexpr int kFrameMs = 16;
    static constexpr int kRunMs = 5000;
    static constexpr int kStartDelayMs = 300;

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void frame();

    QWidget *m_child;
    bool m_enabled;
    ConfettiEmitter m_emitter;
    QWidget *m_layer = nullptr;
    UIKitTimer *m_frames = nullptr;
    UIKitTimer *m_start = nullptr;
    bool m_playing = false;
    bool m_started = false;
    qint64 m_runElapsedMs = 0;
};

} // namespace kestrum::ui_kit
