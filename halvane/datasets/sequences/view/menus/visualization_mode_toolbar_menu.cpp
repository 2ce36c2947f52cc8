#include "halvane/datasets/sequences/view/menus/visualization_mode_toolbar_menu.h"

#include "halvane/datasets/sequences/view/menus/sequence_menu_options.h"
#include "halvane/i18n/s.h"

#include "annotation_editor/editor_3d/controller/viewer_3d_controller_cubit.h"
#include "annotation_editor/editor_3d/visualization/neutral_visualization_mode.h"
#include "kestrum_ui_kit/menus/ui_kit_web_dropdown_icon_button.h"
#include "kestrum_ui_kit/popups/popup_menu_controller.h"

#include <QPointer>
#include <QVBoxLayout>

namespace halvane::sequences {

using namespace kestrum::ui_kit;
using annotation_editor::VisualizationModePtr;
using kestrum::common::VisualizationModeName;

namespace {

constexpr double kColorMenuWidth = 225;

} // namespace

QString visualizationModeMenuTitle(const annotation_editor::VisualizationMode &mode,
                                   const QObject *context)
{
    const S texts = S::of(context);
    switch (mode.modeName()) {
    case VisualizationModeName::rainbow:
        return QStringLiteral("Rainbow");
    case VisualizationModeName::imageProjection:
        return texts.sequenceDetail_rightPanel_colorMode_imageColor();
    case VisualizationModeName::intensity:
        return texts.sequenceDetail_rightPanel_colorMode_intensity();
    case VisualizationModeName::label:
    case VisualizationModeName::panoptic:
        return texts.sequenceDetail_rightPanel_colorMode_labels();
    case VisualizationModeName::neutral: {
        const auto *neutral =
            dynamic_cast<const annotation_editor::NeutralVisualizationMode *>(&mode);
        if (!neutral)
            return QStringLiteral("Neutral");
        const scene::Color &color = neutral->color();
        const auto channel = [](float value) { return qRound(value * 255.0F); };
        const bool white =
            channel(color.r) == 255 && channel(color.g) == 255 && channel(color.b) == 255;
        const bool black = channel(color.r) == 0 && channel(color.g) == 0 && channel(color.b) == 0;
        if (white || black)
            return QStringLiteral("Neutral");
        return texts.sequenceDetail_rightPanel_colorMode_rgb(color.r, color.g, color.b);
    }
    }
    return {};
}

std::vector<UIKitDropdownMenuEntry>
visualizationModeMenuEntries(annotation_editor::Viewer3dControllerCubit &controller,
                             const QObject *context, std::function<void()> closeMenu)
{
    const auto &settings = controller.state().visualizationSettings;
    const VisualizationModeName current = settings.visualizationMode
                                              ? settings.visualizationMode->modeName()
                                              : VisualizationModeName::neutral;
    QPointer<annotation_editor::Viewer3dControllerCubit> guard(&controller);
    std::vector<UIKitDropdownMenuEntry> entries;
    for (const VisualizationModePtr &mode : settings.availableVisualizationModes.modes()) {
        const VisualizationModeName name = mode->modeName();
        if (name == VisualizationModeName::panoptic)
            continue;
        UIKitDropdownMenuButtonItem item;
        item.label = visualizationModeMenuTitle(*mode, context);
        item.selected = name == current || (name == VisualizationModeName::label &&
                                            current == VisualizationModeName::panoptic);
        item.onTap = [guard, mode] {
            if (guard)
                guard->changeVisualizationMode(mode);
        };
        entries.emplace_back(std::move(item));
    }
    entries.emplace_back(UIKitDropdownMenuDividerItem{});
    UIKitDropdownCheckBoxItem whiteSelected;
    whiteSelected.label = QStringLiteral("Selected is white");
    whiteSelected.selected = settings.selectedFrameColorOverride.has_value();
    whiteSelected.onTap = [guard, checked = whiteSelected.selected,
                           closeMenu = std::move(closeMenu)] {
        if (guard)
            guard->enableSelectedFrameColorOverride(!checked);
        if (closeMenu)
            closeMenu();
    };
    entries.emplace_back(std::move(whiteSelected));
    return entries;
}

VisualizationModeToolbarMenu::VisualizationModeToolbarMenu(
    annotation_editor::Viewer3dControllerCubit &controller, QWidget *parent)
    : QWidget(parent), m_controller(controller)
{
    setObjectName(QStringLiteral("hv-datasets-sequences-toolbar-color-menu"));
    UIKitWebDropdownIconButtonOptions options;
    options.icon = UIKitIcon::light(0xF53F);
    options.tooltip = QStringLiteral("Color toggle");
    options.menuWidth = kColorMenuWidth;
    m_button = new UIKitWebDropdownIconButton(std::move(options), this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_button);
    connect(&m_controller, &kestrum::core::StateHolder::stateChanged, this, [this] { refresh(); });
    refresh();
}

void VisualizationModeToolbarMenu::refresh()
{
    QPointer<PopupMenuController> controller = m_button->controller();
    m_button->menu()->setOptions(
        sequenceToolbarDropdownOptions(visualizationModeMenuEntries(m_controller, this,
                                                                    [controller] {
                                                                        if (controller)
                                                                            controller->hideMenu();
                                                                    }),
                                       kColorMenuWidth));
}

} // namespace halvane::sequences
