#pragma once

#include "kestrum_common/unified_timeline/unified_timeline_records.h"

#include <QWidget>

#include <functional>
#include <vector>

namespace kestrum::ui_kit {
class PopupMenuController;
} // namespace kestrum::ui_kit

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
// action the selector still opens but a choice does nothing. Where the row is short it gives
// way: first the "Speed:" label goes, then loop and speeds move into the menu of one button.
class TimelineFeatureBarCompact final : public QWidget
{
    Q_OBJECT

public:
    enum class Form { full, withoutSpeedLabel, menu };

    TimelineFeatureBarCompact(bool isLooping, std::function<void()> onToggleLoop, double speed,
                              std::function<void(double)> onSpeedChanged,
                              std::vector<double> speeds = {0.25, 0.5, 1.0, 2.0, 4.0},
                              QWidget *parent = nullptr);
    TimelineFeatureBarCompact(Form form, bool isLooping, std::function<void()> onToggleLoop,
                              double speed, std::function<void(double)> onSpeedChanged,
                              std::vector<double> speeds, QWidget *parent = nullptr);

    // The width the bar takes in a form (it is fixed to it).
    [[nodiscard]] static int widthFor(Form form);

    [[nodiscard]] Form form() const { return m_form; }
    // The toggle and the selector of the row forms (none in the menu form).
    [[nodiscard]] TimelineToggleIconButton *loopToggle() const { return m_loop; }
    [[nodiscard]] QWidget *speedSelector() const { return m_speed; }
    // The button of the menu form and its menu's controller (none in the row forms).
    [[nodiscard]] QWidget *menuButton() const { return m_menuButton; }
    [[nodiscard]] ui_kit::PopupMenuController *menuController() const { return m_menuController; }

private:
    void buildRow(bool isLooping, std::function<void()> onToggleLoop, double speed,
                  std::function<void(double)> onSpeedChanged, const std::vector<double> &speeds);
    void buildMenu(bool isLooping, std::function<void()> onToggleLoop, double speed,
                   std::function<void(double)> onSpeedChanged, const std::vector<double> &speeds);

    Form m_form;
    TimelineToggleIconButton *m_loop = nullptr;
    QWidget *m_speed = nullptr;
    QWidget *m_menuButton = nullptr;
    ui_kit::PopupMenuController *m_menuController = nullptr;
};

} // namespace kestrum::common
