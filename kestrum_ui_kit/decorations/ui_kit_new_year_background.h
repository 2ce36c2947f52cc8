#pragma once

#include "kestrum_ui_kit/decorations/new_year_simulation.h"

#include <QWidget>

namespace kestrum::ui_kit {

class UIKitTimer;

// The New Year layer: rockets, bursts, falling confetti and twinkling stars, stepped twice
// every 33 ms on the region's clock; it fills the space it is given and ignores the pointer.
class UIKitNewYearBackground final : public QWidget
{
    Q_OBJECT

public:
    explicit UIKitNewYearBackground(int fireworkInterval = 45, int sparkleCount = 25,
                                    QWidget *parent = nullptr,
                                    std::optional<unsigned> seed = std::nullopt);

    [[nodiscard]] const NewYearSimulation &simulation() const { return m_simulation; }

    static constexpr int kTickMs = 33;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    NewYearSimulation m_simulation;
    UIKitTimer *m_timer;
    bool m_initialized = false;
};

} // namespace kestrum::ui_kit
