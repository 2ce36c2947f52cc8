#include "kestrum_common/unified_timeline/frame_navigation_button.h"

#include "kestrum_common/timeline/timeline_buttons.h"

#include <kestrum_ui_kit/controls/press_and_hold_listener.h>
#include <kestrum_ui_kit/popups/ui_kit_tooltip.h>
#include <kestrum_ui_kit/theme/ui_kit_scope.h>

#include <QVBoxLayout>

namespace kestrum::common {

namespace {

constexpr auto kFrameButtonRepeat = std::chrono::milliseconds(50);
constexpr auto kFrameButtonDelay = std::chrono::milliseconds(200);

} // namespace

FrameNavigationButton::FrameNavigationButton(char32_t glyph, const QString &tooltip,
                                             std::function<void()> action, QWidget *parent)
    : QWidget(parent)
{
    auto *icon = new TimelineIconButton(ui_kit::UIKitIcon::solid(glyph), 12.8, 29, QString());
    icon->setEnabled(true);
    auto *listener = new ui_kit::PressAndHoldListener(
        ui_kit::UIKitScope::clock(parent), kFrameButtonRepeat,
        [action = std::move(action)] {
            if (action)
                action();
        },
        icon, this, kFrameButtonDelay);
    listener->setCursor(Qt::PointingHandCursor);
    ui_kit::UIKitTooltipOptions options;
    options.message = tooltip;
    options.waitDurationMs = 400;
    ui_kit::UIKitTooltip::attach(listener, options);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(listener, 0, Qt::AlignCenter);
    m_target = listener;
}

} // namespace kestrum::common
