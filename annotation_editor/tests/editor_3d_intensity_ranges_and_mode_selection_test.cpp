// The heat range editor over the controller's intensity ranges, and what the visualization
// selection popup lists.

#include "annotation_editor/editor_3d/controller/viewer_3d_controller_cubit.h"
#include "annotation_editor/editor_3d/raycasting/camera_focus_point_finder.h"
#include "annotation_editor/editor_3d/views/intensity_mode_ranges_settings_view.h"
#include "annotation_editor/editor_3d/views/lidar_intensity_mode_settings_view.h"
#include "annotation_editor/editor_3d/views/visualization_mode_selection.h"
#include "annotation_editor/editor_3d/views/visualization_mode_selection_modal.h"
#include "annotation_editor/editor_3d/visualization/label_visualization_mode.h"
#include "annotation_editor/editor_3d/visualization/lidar_intensity_visualization_mode.h"
#include "annotation_editor/editor_3d/visualization/neutral_visualization_mode.h"
#include "annotation_editor/editor_3d/visualization/panoptic_visualization_mode.h"
#include "annotation_editor/editor_3d/visualization/rainbow_visualization_mode.h"
#include "annotation_editor/tests/editor_3d_counting_repository.h"

#include "kestrum_core/time/clock.h"
#include "kestrum_ui_kit/inputs/ks_multi_thumb_slider.h"

#include <QCoreApplication>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace annotation_editor;

namespace {

struct RangesController
{
    explicit RangesController(std::vector<VisualizationModePtr> modes, VisualizationModePtr current)
    {
        controller = std::make_unique<Viewer3dControllerCubit>(
            modes, finder, Eigen::Vector3d(0, 0, 10), settings.repository, current, clock);
    }
    [[nodiscard]] std::vector<LidarIntensityRange> currentRanges() const
    {
        return dynamic_cast<const UsesIntensityRanges &>(
                   *controller->state().visualizationSettings.visualizationMode)
            .intensityRanges();
    }
    editor_3d_test::TempSettings settings;
    kestrum::core::ManualClock clock;
    CameraFocusPointFinder finder;
    std::unique_ptr<Viewer3dControllerCubit> controller;
};

} // namespace

TEST(IntensityRangesEditor, LastUpperThumbAtTheMiddleGivesBound51)
{
    const auto intensity = LidarIntensityVisualizationMode::fallback();
    RangesController controls({intensity}, intensity);
    IntensityModeRangesSettingsView view(*controls.controller);
    auto &slider = view.slider();
    ASSERT_EQ(slider.values().size(), 6u);
    EXPECT_DOUBLE_EQ(slider.values().back(), 1.0);

    slider.moveThumb(5, 0.5);
    EXPECT_DOUBLE_EQ(controls.currentRanges().back().upperBound, 51);
    EXPECT_EQ(intensityThumbLabel(slider.values().back()), QStringLiteral("20"));

    // The upper thumb of the first range stops at the lower thumb of the second.
    const double secondLower = slider.values()[2];
    slider.moveThumb(1, 0.45);
    const auto ranges = controls.currentRanges();
    EXPECT_DOUBLE_EQ(slider.values()[1], secondLower);
    for (std::size_t i = 0; i + 1 < ranges.size(); ++i)
        EXPECT_LE(ranges[i].upperBound, ranges[i + 1].lowerBound + 1e-9);
}

TEST(IntensityRangesEditor, ResetRestoresTheFallbackRanges)
{
    const auto intensity = LidarIntensityVisualizationMode::fallback();
    RangesController controls({intensity}, intensity);
    IntensityModeRangesSettingsView view(*controls.controller);
    view.slider().moveThumb(5, 0.5);
    ASSERT_NE(controls.currentRanges(), fallbackIntensityRanges());
    view.resetRanges();
    EXPECT_EQ(controls.currentRanges(), fallbackIntensityRanges());
}

TEST(IntensityRangesEditor, FallbackPreviewsAsPercentBounds)
{
    std::vector<std::pair<int, int>> percents;
    for (const auto &range : fallbackIntensityRanges())
        percents.emplace_back(range.lowerBoundPercent(), range.upperBoundPercent());
    EXPECT_EQ(percents, (std::vector<std::pair<int, int>>{{0, 3}, {3, 13}, {13, 100}}));
}

TEST(VisualizationModeSelection, HidesPanopticAndMarksTheLabelModeForIt)
{
    const auto label =
        std::make_shared<LabelVisualizationMode>(std::vector<std::pair<int, QColor>>{{1, Qt::red}});
    const auto panoptic = std::make_shared<PanopticVisualizationMode>();
    const auto neutral = NeutralVisualizationMode::white();
    RangesController controls({label, panoptic, neutral}, panoptic);
    const auto selection =
        visualizationModeSelection(controls.controller->state().visualizationSettings);
    std::vector<VisualizationModeName> names;
    for (const auto &mode : selection.modes)
        names.push_back(mode->modeName());
    EXPECT_EQ(std::count(names.begin(), names.end(), VisualizationModeName::panoptic), 0);
    EXPECT_EQ(names.size(), 2u);
    ASSERT_TRUE(selection.selected);
    EXPECT_EQ(selection.selected->modeName(), VisualizationModeName::label);
    EXPECT_EQ(visualizationModeSelectionTitle(VisualizationModeName::rainbow),
              QStringLiteral("Unique by frame"));
}

TEST(VisualizationModeSelection, ChoosingAnEntryMakesItCurrentAndCloses)
{
    const auto label =
        std::make_shared<LabelVisualizationMode>(std::vector<std::pair<int, QColor>>{{1, Qt::red}});
    const auto panoptic = std::make_shared<PanopticVisualizationMode>();
    const auto neutral = NeutralVisualizationMode::white();
    RangesController controls({label, panoptic, neutral}, panoptic);
    int closed = 0;
    VisualizationModeSelectionModal modal(*controls.controller, [&closed] { ++closed; });
    EXPECT_EQ(modal.findChild<QRadioButton *>(QStringLiteral("hv-visualization-mode-panoptic")),
              nullptr);
    auto *labelEntry =
        modal.findChild<QRadioButton *>(QStringLiteral("hv-visualization-mode-label"));
    ASSERT_NE(labelEntry, nullptr);
    EXPECT_TRUE(labelEntry->isChecked());

    auto *neutralEntry =
        modal.findChild<QRadioButton *>(QStringLiteral("hv-visualization-mode-neutral"));
    ASSERT_NE(neutralEntry, nullptr);
    neutralEntry->click();
    EXPECT_EQ(controls.controller->state().visualizationSettings.visualizationMode->modeName(),
              VisualizationModeName::neutral);
    EXPECT_EQ(closed, 1);
}

TEST(IntensitySettingsButton, ShownOnlyWhileIntensityOrRainbowIsCurrent)
{
    const auto neutral = NeutralVisualizationMode::white();
    const auto intensity = LidarIntensityVisualizationMode::fallback();
    const auto rainbow = std::make_shared<RainbowVisualizationMode>(
        kestrum::common::IndicesInclusiveRange{0, 3}, fallbackIntensityRanges());
    const auto label =
        std::make_shared<LabelVisualizationMode>(std::vector<std::pair<int, QColor>>{{1, Qt::red}});
    RangesController controls({neutral, intensity, rainbow, label}, neutral);
    QWidget page;
    auto *view = new LidarIntensityModeSettingsView(*controls.controller, &page);
    page.show();
    struct Step
    {
        VisualizationModePtr mode;
        bool shown;
    };
    const Step steps[] = {{neutral, false}, {intensity, true}, {rainbow, true}, {label, false}};
    for (const Step &step : steps) {
        SCOPED_TRACE(visualizationModeSelectionTitle(step.mode->modeName()).toStdString());
        controls.controller->changeVisualizationMode(step.mode);
        QCoreApplication::processEvents();
        EXPECT_EQ(view->isVisible(), step.shown);
        // Every range preview lies whole inside the button (a tool button alone would size
        // itself for an icon and cut them off).
        if (step.shown) {
            const QToolButton &button = view->button();
            const auto labels = button.findChildren<QLabel *>();
            ASSERT_FALSE(labels.empty());
            for (const QLabel *label : labels) {
                const QRect inButton(label->mapTo(&button, QPoint(0, 0)), label->size());
                EXPECT_TRUE(button.rect().contains(inButton))
                    << label->text().toStdString() << " is cut off: " << inButton.x() << ","
                    << inButton.y() << " " << inButton.width() << "x" << inButton.height() << " in "
                    << button.width() << "x" << button.height();
            }
        }
    }
}
