#pragma once

#include "kestrum_ui_kit/decorations/snowfall_simulation.h"

#include <QWidget>

class QPainter;

namespace kestrum::ui_kit {

class UIKitTimer;

// The snowfall layer: its flakes step twice every 33 ms (on the region's clock) and are drawn
// as six-armed flakes in their pattern; it fills the space it is given and ignores the pointer.
class UIKitWinterBackground final : public QWidget
{
    Q_OBJECT

public:
    explicit UIKitWinterBackground(SnowfallSettings settings, QWidget *parent = nullptr,
                                   std::optional<unsigned> seed = std::nullopt);

    [[nodiscard]] const SnowfallSimulation &simulation() const { return m_simulation; }
    [[nodiscard]] bool isRunning() const;

    static void paintFlake(QPainter &painter, const Snowflake &flake);

    static constexpr int kTickMs = 33;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void tick();

    SnowfallSimulation m_simulation;
    UIKitTimer *m_timer;
    bool m_initialized = false;
};

} // namespace kestrum::ui_kit
