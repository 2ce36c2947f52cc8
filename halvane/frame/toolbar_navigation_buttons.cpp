#include "halvane/frame/toolbar_navigation_buttons.h"
#include "halvane/frame/rebuilding_view.h"

#include "halvane/routing/navigation_history_cubit.h"

#include "kestrum_ui_kit/toolbar/ui_kit_web_toolbar_icon_button.h"

#include <QHBoxLayout>

namespace halvane::frame {

using kestrum::ui_kit::ToolbarIconButtonOptions;
using kestrum::ui_kit::UIKitIcon;
using kestrum::ui_kit::UIKitWebToolbarIconButton;

ToolbarNavigationButtons::ToolbarNavigationButtons(const FrameEnvironment &env, QWidget *parent)
    : QWidget(parent), m_env(env), m_layout(new QHBoxLayout(this))
{
    setObjectName(QStringLiteral("hv-common-toolbar-navigation"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    rebuild();
    if (m_env.history)
        m_env.history->listen(this, [this](const NavigationHistoryState &) { rebuild(); });
}

void ToolbarNavigationButtons::rebuild()
{
    clearLayoutWidgets(m_layout);
    const NavigationHistoryState history =
        m_env.history ? m_env.history->state() : NavigationHistoryState{};
    const auto button = [this](const char *key, char32_t glyph, const QString &tooltip,
                               std::function<void()> action) {
        ToolbarIconButtonOptions options;
        options.icon = UIKitIcon::light(glyph);
        options.iconSize = 16;
        options.tooltip = tooltip;
        options.onPressed = std::move(action);
        auto *widget = new UIKitWebToolbarIconButton(std::move(options), this);
        widget->setObjectName(QString::fromLatin1(key));
        m_layout->addWidget(widget);
    };
    const FrameEnvironment env = m_env;
    button("hv-common-toolbar-back", 0xF060, QStringLiteral("Click to go back"),
           history.canGoBack() ? std::function<void()>([env] { callIfSet(env.stepBack); })
                               : std::function<void()>());
    button("hv-common-toolbar-forward", 0xF061, QStringLiteral("Click to go forward"),
           history.canGoForward() ? std::function<void()>([env] { callIfSet(env.stepForward); })
                                  : std::function<void()>());
    button("hv-common-toolbar-reload", 0xF01E, QStringLiteral("Reload this page"),
           [env] { callIfSet(env.reload); });
    showLayoutWidgets(m_layout);
}

} // namespace halvane::frame
