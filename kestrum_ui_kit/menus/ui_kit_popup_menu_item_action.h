#pragma once

#include "kestrum_ui_kit/menus/ui_kit_menu_item_view.h"

#include <QWidgetAction>

#include <functional>
#include <optional>

namespace kestrum::ui_kit {

// An entry of a platform popup menu (QMenu) drawn as the kit's menu row: 28 high, no padding.
// A click on the row runs the tap callback and closes the menu, like a plain menu action.
class UIKitPopupMenuItemAction final : public QWidgetAction
{
    Q_OBJECT

public:
    UIKitPopupMenuItemAction(UIKitMenuItemViewIconConfig iconConfig, QString text,
                             std::function<void()> onTap,
                             std::optional<QString> rightText = std::nullopt,
                             QObject *parent = nullptr);

    static constexpr int kHeight = 28;

protected:
    QWidget *createWidget(QWidget *parent) override;

private:
    UIKitMenuItemViewIconConfig m_iconConfig;
    QString m_text;
    std::optional<QString> m_rightText;
};

// The factory the window frame's menu uses for its rows.
[[nodiscard]] UIKitPopupMenuItemAction *
createPopupMenuItem(UIKitMenuItemViewIconConfig iconConfig, QString text,
                    std::function<void()> onTap, std::optional<QString> rightText = std::nullopt,
                    QObject *parent = nullptr);

} // namespace kestrum::ui_kit
