#include "halvane/datasets/sequences/view/toolbar/sequence_toolbar_layers_menu.h"

#include "halvane/datasets/sequences/cubit/ground_reconstruction_cubit.h"
#include "halvane/datasets/sequences/cubit/sequence_visibility_state_holders.h"
#include "halvane/datasets/sequences/view/toolbar/image_overlay_layers.h"

#include <QPointer>

namespace halvane::sequences {

using namespace kestrum::ui_kit;
using kestrum::common::GroundVisualizationMode;

namespace {

UIKitDropdownMenuButtonItem layersMenuCommand(const QString &label, bool selected,
                                              std::function<void()> onTap)
{
    UIKitDropdownMenuButtonItem item;
    item.label = label;
    item.selected = selected;
    item.onTap = std::move(onTap);
    return item;
}

UIKitDropdownMenuTitleItem layersMenuHeading(const QString &text)
{
    UIKitDropdownMenuTitleItem title;
    title.text = text;
    return title;
}

UIKitDropdownMenuSubmenuItem annotationsOverlaySubmenu(ImageOverlayLayers *overlay)
{
    const ImageOverlayLayersState state = overlay->layersState();
    QPointer<ImageOverlayLayers> guard(overlay);
    UIKitDropdownMenuSubmenuItem submenu;
    submenu.label = QStringLiteral("2D Annotations overlay");
    submenu.selected = state.annotations2dEnabled;
    submenu.items.emplace_back(layersMenuCommand(
        state.annotations2dEnabled ? QStringLiteral("Disable") : QStringLiteral("Enable"), false,
        [guard] {
            if (guard)
                guard->toggle2DAnnotations();
        }));
    submenu.items.emplace_back(UIKitDropdownMenuDividerItem{});
    const bool allHidden = state.allAnnotationTypesHidden();
    submenu.items.emplace_back(
        layersMenuCommand(allHidden ? QStringLiteral("Enable all") : QStringLiteral("Disable all"),
                          false, [guard, allHidden] {
                              if (guard)
                                  guard->setAllAnnotationTypesVisible(allHidden);
                          }));
    for (const auto type :
         {OverlayAnnotationType::box, OverlayAnnotationType::polygon,
          OverlayAnnotationType::objectMask, OverlayAnnotationType::imageSegmentation}) {
        submenu.items.emplace_back(layersMenuCommand(overlayAnnotationTypeDisplayName(type),
                                                     !state.hiddenAnnotationTypes.contains(type),
                                                     [guard, type] {
                                                         if (guard)
                                                             guard->toggleAnnotationType(type);
                                                     }));
    }
    return submenu;
}

UIKitDropdownMenuSubmenuItem groundSurfaceSubmenu(GroundReconstructionCubit *ground)
{
    const GroundReconstructionState &state = ground->state();
    QPointer<GroundReconstructionCubit> guard(ground);
    UIKitDropdownMenuSubmenuItem submenu;
    submenu.label = state.stale
                        ? QStringLiteral("Ground surface (review \u2014 calibration changed)")
                        : QStringLiteral("Ground surface");
    submenu.selected = state.visible;
    submenu.items.emplace_back(layersMenuCommand(QStringLiteral("Off"), !state.visible, [guard] {
        if (guard)
            guard->setVisible(false);
    }));
    const std::pair<GroundVisualizationMode, const char *> modes[] = {
        {GroundVisualizationMode::wireframe, "Wireframe"},
        {GroundVisualizationMode::translucent, "Translucent"},
        {GroundVisualizationMode::solid, "Solid"}};
    for (const auto &[mode, label] : modes) {
        submenu.items.emplace_back(layersMenuCommand(
            QString::fromLatin1(label), state.visible && state.visualizationMode == mode,
            [guard, mode = mode] {
                if (guard)
                    guard->showWithMode(mode);
            }));
    }
    return submenu;
}

template <typename Holder, typename Action>
std::function<void()> guardedLayersAction(Holder *holder, Action action)
{
    QPointer<Holder> guard(holder);
    return [guard, action] {
        if (guard)
            action(*guard);
    };
}

} // namespace

std::vector<UIKitDropdownMenuEntry>
sequenceLayersMenuEntries(const SequenceLayersMenuInputs &inputs)
{
    std::vector<UIKitDropdownMenuEntry> entries;
    entries.emplace_back(layersMenuHeading(QStringLiteral("Image Space")));
    ImageOverlayLayers *overlay = inputs.overlay;
    const ImageOverlayLayersState overlayState =
        overlay ? overlay->layersState() : ImageOverlayLayersState{};
    const auto overlayAction = [overlay](void (ImageOverlayLayers::*toggle)()) {
        return guardedLayersAction(overlay, [toggle](ImageOverlayLayers &o) { (o.*toggle)(); });
    };
    entries.emplace_back(layersMenuCommand(
        QStringLiteral("2D Camera images"), overlayState.showImage,
        overlay ? overlayAction(&ImageOverlayLayers::toggleImage) : std::function<void()>{}));
    if (!inputs.hasThreeDData)
        return entries;

    if (overlay) {
        entries.emplace_back(annotationsOverlaySubmenu(overlay));
        entries.emplace_back(
            layersMenuCommand(QStringLiteral("3D Point cloud overlay"), overlayState.showPointCloud,
                              overlayAction(&ImageOverlayLayers::togglePointCloud)));
        entries.emplace_back(layersMenuCommand(QStringLiteral("3D Cuboids overlay"),
                                               overlayState.showCuboids,
                                               overlayAction(&ImageOverlayLayers::toggleCuboids)));
        entries.emplace_back(
            layersMenuCommand(QStringLiteral("Polylines overlay"), overlayState.showPolylines,
                              overlayAction(&ImageOverlayLayers::togglePolylines)));
    }
    entries.emplace_back(layersMenuCommand(QStringLiteral("Image brightness and contrast"), false,
                                           inputs.openBrightnessAndContrast));
    entries.emplace_back(layersMenuHeading(QStringLiteral("World Space")));
    if (auto *cuboids = inputs.cuboidVisibility)
        entries.emplace_back(layersMenuCommand(
            QStringLiteral("3D Cuboids"), cuboids->state().visible,
            guardedLayersAction(cuboids, [](CuboidVisiblityCubit &c) { c.toggle(); })));
    if (auto *polylines = inputs.polylinesVisibility)
        entries.emplace_back(
            layersMenuCommand(QStringLiteral("Polylines"), polylines->state().visible,
                              guardedLayersAction(polylines, [](Polylines4DVisibilityCubit &c) {
                                  c.toggleVisibility();
                              })));
    if (auto *panels = inputs.cameraImagePanels)
        entries.emplace_back(layersMenuCommand(
            QStringLiteral("Camera image panels"), panels->state().visible,
            guardedLayersAction(panels, [](CameraImagePanelVisibilityCubit &c) { c.toggle(); })));
    entries.emplace_back(layersMenuCommand(QStringLiteral("Camera panel settings\u2026"), false,
                                           inputs.openCameraPanelSettings));
    if (inputs.groundReconstruction && inputs.groundReconstruction->state().hasSurface())
        entries.emplace_back(groundSurfaceSubmenu(inputs.groundReconstruction));
    return entries;
}

QString overlayAnnotationTypeDisplayName(OverlayAnnotationType type)
{
    switch (type) {
    case OverlayAnnotationType::box:
        return QStringLiteral("Box");
    case OverlayAnnotationType::polygon:
        return QStringLiteral("Polygon");
    case OverlayAnnotationType::objectMask:
        return QStringLiteral("Object Mask");
    case OverlayAnnotationType::imageSegmentation:
        return QStringLiteral("Image Segmentation");
    }
    return {};
}

} // namespace halvane::sequences
