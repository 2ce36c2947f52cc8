#pragma once

#include "kestrum_common/unified_timeline/unified_timeline_records.h"

#include <QWidget>

#include <functional>
#include <vector>

namespace kestrum::common {

class TimelineToggleIconButton;

// The 100 px column of the 3D viewer's frame features beside the frame strip: camera lock,
// view (single frame, all frames, map) and the navigation strategy. Without any of the three
// it takes no space.
class TimelineFeatureBar final : public QWidget
{
    Q_OBJECT

public:
    TimelineFeatureBar(const UnifiedTimelineConfig &config, const UnifiedTimelineState &state,
                       const UnifiedTimelineCallbacks &callbacks, int height,
                       QWidget *parent = nullptr);

    [[nodiscard]] TimelineToggleIconButton *cameraLockToggle() const { return m_cameraLock; }
    [[nodiscard]] TimelineToggleIconButton *viewToggle() const { return m_view; }
    [[nodiscard]] QWidget *strategySelector() const { return m_strategy; }

    [[nodiscard]] static QString strategyText(FrameNavigationStrategyType type);
    [[nodiscard]] static QString strategyTooltip(FrameNavigationStrategyType type);

private:
    TimelineToggleIconButton *m_cameraLock = nullptr;
    TimelineToggleIconButton *m_view = nullptr;
    QWidget *m_strategy = nullptr;
};

// The loop toggle and the speed selector in one row beside the play button. Without a speed
// action the selector still opens but a choice does nothing.
class TimelineFeatureBarCompact final : public QWidget
{
    Q_OBJECT

public:
    TimelineFeatureBarCompact(bool isLooping, std::function<void()> onToggleLoop, double speed,
                              std::function<void(double)> onSpeedChanged,
                              std::vector<double> speeds = {0.25, 0.5, 1.0, 2.0, 4.0},
                              QWidget *parent = nullptr);

    [[nodiscard]] TimelineToggleIconButton *loopToggle() const { return m_loop; }
    [[nodiscard]] QWidget *speedSelector() const { return m_speed; }

private:
    TimelineToggleIconButton *m_loop;
    QWidget *m_speed;
};

} // namespace kestrum::common
