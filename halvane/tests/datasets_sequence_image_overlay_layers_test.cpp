// The one overlay-layer holder of a viewer: what the layers menu toggles and what the mode
// entry and calibration listeners switch land in one state; the viewer makes it with the
// point cloud as its start state says.

#include "halvane/datasets/sequences/cubit/sequence_details_page_mode_cubit.h"
#include "halvane/datasets/sequences/cubit/sequence_visibility_state_holders.h"
#include "halvane/datasets/sequences/view/saving/sequence_mode_entry_listeners.h"
#include "halvane/datasets/sequences/view/toolbar/image_overlay_layers.h"
#include "halvane/datasets/sequences/view/toolbar/sequence_toolbar_layers_menu.h"
#include "halvane/datasets/tests_gl/datasets_sequence_viewer_real_parts_support.h"
#include "halvane/datasets/sequences/view/providers/sequence_viewer_service_parts.h"
#include "sequence_view_test_support.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace halvane::sequences {
namespace {

TEST(ImageOverlayLayersHolder, MenuTogglesAndListenerSwitchesShareOneState)
{
    ImageOverlayLayersCubit layers;
    CameraImageOverlaySwitches &switches = layers;
    QSignalSpy changed(&layers, &ImageOverlayLayers::layersChanged);

    struct Step
    {
        const char *name;
        std::function<void()> act;
        std::function<bool(const ImageOverlayLayersState &)> holds;
    };
    const Step steps[] = {
        {"menu shows the point cloud", [&] { layers.togglePointCloud(); },
         [&](const auto &s) { return s.showPointCloud && switches.pointCloudEnabled(); }},
        {"listener hides it", [&] { switches.setPointCloudEnabled(false); },
         [](const auto &s) { return !s.showPointCloud; }},
        {"listener shows cuboids, keeps polylines",
         [&] { switches.changeComponentsVisibility(true, std::nullopt); },
         [](const auto &s) { return s.showCuboids && !s.showPolylines; }},
        {"menu hides cuboids", [&] { layers.toggleCuboids(); },
         [](const auto &s) { return !s.showCuboids; }},
        {"menu hides every 2D type", [&] { layers.setAllAnnotationTypesVisible(false); },
         [](const auto &s) { return s.allAnnotationTypesHidden(); }},
        {"one type back", [&] { layers.toggleAnnotationType(OverlayAnnotationType::box); },
         [](const auto &s) {
             return !s.allAnnotationTypesHidden() &&
                    !s.hiddenAnnotationTypes.contains(OverlayAnnotationType::box);
         }},
        {"all back", [&] { layers.setAllAnnotationTypesVisible(true); },
         [](const auto &s) { return s.hiddenAnnotationTypes.empty(); }},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        const int before = changed.count();
        step.act();
        EXPECT_TRUE(step.holds(layers.layersState()));
        EXPECT_EQ(changed.count(), before + 1);
    }
    // The same value again changes nothing.
    const int before = changed.count();
    switches.changeComponentsVisibility(false, false);
    EXPECT_EQ(changed.count(), before);
}

TEST(ImageOverlayLayersHolder, EnteringACuboidModeShowsCuboidsInTheLayersMenu)
{
    SequenceDetailsPageModeCubit mode(DatasetSequenceDetailPageMode::viewer);
    CuboidVisiblityCubit cuboids;
    ImageOverlayLayersCubit layers;
    CuboidModeEntryListenerView::Inputs inputs;
    inputs.pageMode = &mode;
    inputs.cuboidVisibility = &cuboids;
    inputs.overlay = &layers;
    inputs.loadedFrameKeys = [] { return std::vector<kestrum::common::LidarFrameKey>{}; };
    inputs.isolateFrame = [](const kestrum::common::LidarFrameKey &) {};
    CuboidModeEntryListenerView listener(new QWidget, inputs);

    mode.changeMode(DatasetSequenceDetailPageMode::viewerCuboid);
    ASSERT_TRUE(testing_support::waitUntil([&] { return layers.layersState().showCuboids; }, 2000));

    SequenceLayersMenuInputs menuInputs;
    menuInputs.overlay = &layers;
    menuInputs.hasThreeDData = true;
    const auto entries = sequenceLayersMenuEntries(menuInputs);
    const auto selected = sequence_view_test::selectedLabels(entries);
    EXPECT_NE(std::find(selected.begin(), selected.end(), QStringLiteral("3D Cuboids overlay")),
              selected.end());
}

TEST(ImageOverlayLayersHolder, TheViewerMakesItWithThePointCloudOfItsStartState)
{
    for (const bool shown : {true, false}) {
        SCOPED_TRACE(shown);
        viewer_parts_test::ViewerPartsServices services;
        SequenceViewerServiceParts parts(services.services());
        SequenceViewerConfiguration configuration;
        configuration.initialState.showPointCloudOverlay = shown;
        SequenceViewerEnvironment environment;
        environment.parts = &parts;
        SequenceViewerState state(frame_loader_test::sequenceOf({{}}), configuration, environment);
        auto *layers = imageOverlayLayersOf(state.imageWithOverlayCubit.get());
        ASSERT_NE(layers, nullptr);
        EXPECT_EQ(layers->pointCloudEnabled(), shown);
    }
}

} // namespace
} // namespace halvane::sequences
