// Light and dark pictures of the sequence viewer's tool strip, its menus and the settings
// panel. With HALVANE_SCREENSHOT_DIR set they are written there for review.

#include "halvane/common/widgets/right_panel/right_panel_cubit.h"
#include "halvane/datasets/sequences/cubit/sequence_details_page_mode_cubit.h"
#include "halvane/datasets/sequences/cubit/sequence_view_choice_state_holders.h"
#include "halvane/datasets/sequences/cubit/sequence_visibility_state_holders.h"
#include "halvane/datasets/sequences/view/menus/distance_from_ego_left_menu.h"
#include "halvane/datasets/sequences/view/settings/viewer_3d_settings_right_panel_view.h"
#include "halvane/datasets/sequences/view/toolbar/image_overlay_layers.h"
#include "halvane/datasets/sequences/view/toolbar/sequence_toolbar.h"
#include "sequence_view_test_support.h"

#include "annotation_editor/editor_3d/controls/camera_control_type_cubit.h"
#include "annotation_editor/editor_3d/interactions/cursor_ray_change_notifier.h"
#include "annotation_editor/editor_3d/ruler/distance_from_ego_ruler_cubit.h"
#include "annotation_editor/editor_3d/settings/viewer_3d_settings_repository.h"
#include "annotation_editor/editor_3d/settings/viewer_3d_user_settings_cubit.h"
#include "annotation_editor/editor_3d/visibility/angular_hide_filter_cubit.h"
#include "annotation_editor/lidar/bloc/equidistant_compression_settings_cubit.h"
#include "annotation_editor/lidar/bloc/point_cloud_polyline_rendering_settings_cubit.h"
#include "kestrum_common/lidar/frame_selection_and_visibility_controller_cubit.h"
#include "kestrum_core/preferences/preferences_store.h"
#include "kestrum_core/time/clock.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/menus/ui_kit_web_dropdown_icon_button.h"
#include "kestrum_ui_kit/popups/popup_menu_controller.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"
#include "testing/test_helpers.h"

#include <QDir>
#include <QHBoxLayout>
#include <QImage>
#include <QPainter>
#include <QScrollArea>

#include <gtest/gtest.h>

using namespace halvane::sequences;

namespace {

class StillImageOverlay final : public ImageOverlayLayers
{
public:
    [[nodiscard]] ImageOverlayLayersState layersState() const override
    {
        ImageOverlayLayersState state;
        state.showPointCloud = true;
        return state;
    }
    void toggleImage() override {}
    void toggle2DAnnotations() override {}
    void setAllAnnotationTypesVisible(bool) override {}
    void toggleAnnotationType(OverlayAnnotationType) override {}
    void togglePointCloud() override {}
    void toggleCuboids() override {}
    void togglePolylines() override {}
};

// A themed top-level host of the given size whose picture is taken after the events settle.
struct ScreenHost
{
    ScreenHost(bool dark, QSize size) : dark(dark)
    {
        host.resize(size);
        kestrum::ui_kit::UIKitTheme::install(&host,
                                             dark ? kestrum::ui_kit::UIKitTheme::getDarkTheme()
                                                  : kestrum::ui_kit::UIKitTheme::getLightTheme());
        host.setAutoFillBackground(true);
        QPalette palette = host.palette();
        palette.setColor(QPalette::Window, kestrum::ui_kit::UIKitColor::getAppCanvasColor(&host));
        host.setPalette(palette);
    }

    QImage shoot(const QString &name)
    {
        host.show();
        for (int i = 0; i < 5; ++i)
            testing_support::processEvents();
        const QImage image = host.grab().toImage();
        const QString dir = qEnvironmentVariable("HALVANE_SCREENSHOT_DIR");
        if (!dir.isEmpty()) {
            QDir().mkpath(dir);
            image.save(QDir(dir).filePath(
                name + (dark ? QStringLiteral("-dark.png") : QStringLiteral("-light.png"))));
        }
        return image;
    }

    bool dark;
    QWidget host;
};

struct ToolbarScene
{
    explicit ToolbarScene(QWidget &host)
    {
        frames.onLoadedFramesChanged(sequence_view_test::lidarSequenceOf({0, 1}),
                                     sequence_view_test::frameKeyAt(0));
        frames.goToFrameWithIndexInSequence(0);
        carPath.setCarModelAvailable(true);
        SequenceToolbarInputs inputs;
        inputs.layers.overlay = &overlay;
        inputs.layers.cuboidVisibility = &cuboids;
        inputs.layers.polylinesVisibility = &polylines;
        inputs.layers.cameraImagePanels = &panels;
        inputs.layers.hasThreeDData = true;
        inputs.carPathVisibility = &carPath;
        inputs.pageMode = &pageMode;
        inputs.rightPanelView = &rightPanelView;
        inputs.frameSelection = &frames;
        inputs.distanceRuler = &ruler;
        inputs.qcEnabled = true;
        inputs.pointsChunkBox = kestrum::common::Box3::fromCorners({0, 0, 0}, {20, 20, 5});
        inputs.chunkPoints = &chunkPoints;
        inputs.user.current = [] {
            kestrum::api::User user;
            user.isStaff = true;
            return std::optional(user);
        };
        toolbar = new SequenceToolbar(std::move(inputs), &host);
        auto *row = new QHBoxLayout(&host);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(toolbar);
        row->addStretch(1);
    }

    StillImageOverlay overlay;
    CuboidVisiblityCubit cuboids;
    Polylines4DVisibilityCubit polylines;
    CameraImagePanelVisibilityCubit panels;
    CarPathVisiblityCubit carPath;
    SequenceDetailsPageModeCubit pageMode{halvane::DatasetSequenceDetailPageMode::viewer};
    RightPanelSelectedViewCubit rightPanelView;
    annotation_editor::DistanceFromEgoRulerCubit ruler;
    ChunkPointsVisualizationCubit chunkPoints;
    kestrum::common::FrameSelectionAndVisibilityControllerCubit frames{
        {}, kestrum::common::IndicesInclusiveRange{0, 1}};
    SequenceToolbar *toolbar = nullptr;
};

TEST(SequenceChromeScreens, ToolbarAndMenusInBothThemes)
{
    std::map<bool, QImage> toolbars;
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark);
        ScreenHost screen(dark, QSize(420, 720));
        ToolbarScene scene(screen.host);
        toolbars[dark] = screen.shoot(QStringLiteral("sequence-toolbar"));
        EXPECT_FALSE(toolbars[dark].isNull());

        ASSERT_NE(scene.toolbar->layersButton(), nullptr);
        scene.toolbar->layersButton()->controller()->showMenu();
        const QImage layers = screen.shoot(QStringLiteral("sequence-toolbar-layers-menu"));
        EXPECT_NE(layers, toolbars[dark]);
        scene.toolbar->layersButton()->controller()->hideMenu();

        auto *barriers = scene.toolbar->findChild<DistanceFromEgoLeftMenu *>();
        ASSERT_NE(barriers, nullptr);
        barriers->button()->controller()->showMenu();
        const QImage barrierMenu = screen.shoot(QStringLiteral("sequence-toolbar-barrier-menu"));
        EXPECT_NE(barrierMenu, toolbars[dark]);
        barriers->button()->controller()->hideMenu();
    }
    EXPECT_NE(toolbars[false], toolbars[true]);
}

TEST(SequenceChromeScreens, SettingsPanelInBothThemes)
{
    testing_support::TempTree folder;
    kestrum::core::PreferencesStore store(folder.filePath(QStringLiteral("preferences.ini")));
    annotation_editor::Viewer3dSettingsRepository repository(store);
    kestrum::core::ManualClock clock;
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark);
        annotation_editor::Viewer3dUserSettingsCubit userSettings(repository);
        annotation_editor::CameraControlTypeCubit controls(
            repository, annotation_editor::CameraControlType::mouseAndKeyboard);
        annotation_editor::PointCloudPolylineRenderingSettingsCubit rendering(repository, clock);
        annotation_editor::CursorRayChangeNotifier ray;
        annotation_editor::AngularHideFilterCubit angular(repository, clock);
        annotation_editor::EquidistantCompressionSettingsCubit correction(repository, clock);
        correction.registerCamera(QStringLiteral("cam_0"));
        correction.registerCamera(QStringLiteral("cam_1"));
        ScreenHost screen(dark, QSize(380, 1400));
        auto *panel = new Viewer3dSettingsRightPanelView(
            Viewer3dSettingsHolders{&userSettings, &controls, nullptr, &rendering, &ray, &angular,
                                    &correction},
            &screen.host);
        auto *column = new QHBoxLayout(&screen.host);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(panel);
        panel->expandAll();
        EXPECT_FALSE(screen.shoot(QStringLiteral("sequence-settings-panel")).isNull());
    }
}

} // namespace
