#include "halvane/datasets/sequences/view/toolbar/sequence_toolbar_primary_menus.h"

#include "halvane/datasets/sequences/cubit/sequence_top_down_view_controller.h"
#include "halvane/datasets/sequences/cubit/sequence_visibility_state_holders.h"

#include "kestrum_ui_kit/menus/ui_kit_web_dropdown_icon_button.h"
#include "kestrum_ui_kit/toolbar/ui_kit_web_toolbar_icon_toggle_button.h"

#include <QPointer>

namespace halvane::sequences {

using namespace kestrum::ui_kit;
using annotation_editor::EgoVisualizationMode;

namespace {

constexpr double kEgoMenuWidth = 220;

UIKitDropdownMenuButtonItem egoModeItem(CarPathVisiblityCubit &carPath, const char *label,
                                        EgoVisualizationMode mode)
{
    QPointer<CarPathVisiblityCubit> guard(&carPath);
    UIKitDropdownMenuButtonItem item;
    item.label = QString::fromLatin1(label);
    item.selected = carPath.state().mode == mode;
    item.onTap = [guard, mode] {
        if (guard)
            guard->setMode(mode);
    };
    return item;
}

} // namespace

std::vector<UIKitDropdownMenuEntry> egoDisplayMenuEntries(CarPathVisiblityCubit &carPath)
{
    std::vector<UIKitDropdownMenuEntry> entries;
    UIKitDropdownMenuTitleItem title;
    title.text = QStringLiteral("Ego display");
    entries.emplace_back(title);
    entries.emplace_back(egoModeItem(carPath, "Heading", EgoVisualizationMode::heading));
    entries.emplace_back(egoModeItem(carPath, "Sphere", EgoVisualizationMode::sphere));
    if (carPath.state().carModelAvailable)
        entries.emplace_back(egoModeItem(carPath, "Car model", EgoVisualizationMode::model));
    entries.emplace_back(UIKitDropdownMenuDividerItem{});
    entries.emplace_back(egoModeItem(carPath, "Hidden", EgoVisualizationMode::hidden));
    return entries;
}

QWidget *createEgoDisplayMenu(CarPathVisiblityCubit &carPath, QWidget *parent)
{
    UIKitWebDropdownIconButtonOptions options;
    options.items = egoDisplayMenuEntries(carPath);
    options.icon = carPath.state().mode == EgoVisualizationMode::hidden ? UIKitIcon::light(0xF1B9)
                                                                        : UIKitIcon::solid(0xF1B9);
    options.tooltip = QStringLiteral("Ego display");
    options.menuWidth = kEgoMenuWidth;
    auto *button = new UIKitWebDropdownIconButton(std::move(options), parent);
    button->setObjectName(QStringLiteral("hv-datasets-sequences-toolbar-ego-display"));
    return button;
}

QWidget *createTopDownCameraToggle(Top2DViewController &topDown, QWidget *parent)
{
    const bool enabled = topDown.state().enabled;
    QPointer<Top2DViewController> guard(&topDown);
    ToolbarIconToggleButtonOptions options;
    options.icon = UIKitIcon::light(0xF1B2);
    options.selectedIcon = UIKitIcon::solid(0xF1B2);
    options.isSelected = enabled;
    options.tooltip =
        enabled ? QStringLiteral("Perspective camera") : QStringLiteral("Orthographic camera");
    options.onPressed = [guard, enabled] {
        if (!guard)
            return;
        if (enabled)
            guard->disableTop2DViewMode();
        else
            guard->enableTop2DViewMode();
    };
    auto *button = new UIKitWebToolbarIconToggleButton(std::move(options), parent);
    button->setObjectName(QStringLiteral("hv-datasets-sequences-toolbar-camera-toggle"));
    return button;
}

} // namespace halvane::sequences
