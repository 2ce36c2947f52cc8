// The 3D viewer controller's visualization changes and the debounced save of intensity ranges.

#include "annotation_editor/editor_3d/controller/viewer_3d_controller_cubit.h"
#include "annotation_editor/editor_3d/raycasting/camera_focus_point_finder.h"
#include "annotation_editor/editor_3d/settings/intensity_mode_user_setting_serializer.h"
#include "annotation_editor/editor_3d/visualization/label_visualization_mode.h"
#include "annotation_editor/editor_3d/visualization/lidar_intensity_visualization_mode.h"
#include "annotation_editor/editor_3d/visualization/neutral_visualization_mode.h"
#include "annotation_editor/editor_3d/visualization/panoptic_visualization_mode.h"
#include "annotation_editor/editor_3d/visualization/rainbow_visualization_mode.h"
#include "editor_3d_counting_repository.h"
#include "kestrum_core/time/clock.h"
#include "platform/console/console_print.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace annotation_editor;
using kestrum::common::VisualizationModeName;
using kestrum::common::VisualizationModeQueryParamsDefinition;

namespace {

std::vector<LidarIntensityRange> twoRanges()
{
    return {{scene::Color::fromHex(0x0000ff), scene::Color::fromHex(0xff0000), 0, 127.5, 85, 50},
            {scene::Color::fromHex(0xff0000), scene::Color::fromHex(0xffffff), 127.5, 255, 50, 90}};
}

// Label, intensity, neutral and rainbow modes available; intensity current.
class ControllerVisualizationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        label = std::make_shared<LabelVisualizationMode>(
            std::vector<std::pair<int, QColor>>{{1, Qt::red}});
        intensity = LidarIntensityVisualizationMode::fallback();
        rainbow = std::make_shared<RainbowVisualizationMode>(
            kestrum::common::IndicesInclusiveRange{0, 7}, fallbackIntensityRanges());
        controller = std::make_unique<Viewer3dControllerCubit>(
            std::vector<VisualizationModePtr>{rainbow, NeutralVisualizationMode::white(), intensity,
                                              label},
            finder, Eigen::Vector3d::Zero(), settings.repository, intensity, clock);
        m_previousSink =
            platform::setDebugPrintSink([this](const QString &line) { printed << line; });
    }
    void TearDown() override { platform::setDebugPrintSink(m_previousSink); }

    [[nodiscard]] const VisualizationSettings &visualization() const
    {
        return controller->state().visualizationSettings;
    }
    [[nodiscard]] VisualizationModeName currentName() const
    {
        return visualization().visualizationMode->modeName();
    }
    [[nodiscard]] const std::vector<LidarIntensityRange> &rangesOf(VisualizationModeName name) const
    {
        return dynamic_cast<const UsesIntensityRanges &>(
                   *visualization().availableVisualizationModes.find(name))
            .intensityRanges();
    }

    editor_3d_test::TempSettings settings;
    kestrum::core::ManualClock clock;
    CameraFocusPointFinder finder;
    std::shared_ptr<LabelVisualizationMode> label;
    std::shared_ptr<LidarIntensityVisualizationMode> intensity;
    std::shared_ptr<RainbowVisualizationMode> rainbow;
    std::unique_ptr<Viewer3dControllerCubit> controller;
    QStringList printed;

private:
    platform::PrintSink m_previousSink;
};

} // namespace

TEST_F(ControllerVisualizationTest, AvailableModesAreOrderedByTypeOneEach)
{
    std::vector<VisualizationModeName> names;
    for (const auto &mode : visualization().availableVisualizationModes.modes())
        names.push_back(mode->modeName());
    EXPECT_EQ(names, (std::vector{VisualizationModeName::label, VisualizationModeName::intensity,
                                  VisualizationModeName::neutral, VisualizationModeName::rainbow}));
    EXPECT_EQ(currentName(), VisualizationModeName::intensity);

    // Of two modes of one type the first met stays.
    const auto red = std::make_shared<NeutralVisualizationMode>(scene::Color{1, 0, 0, 1});
    const AvailableVisualizationModes set({red, NeutralVisualizationMode::white()});
    ASSERT_EQ(set.modes().size(), 1u);
    EXPECT_EQ(set.modes()[0], red);
}

TEST_F(ControllerVisualizationTest, ChangingByTypeSelectsTheAvailableModeOrLogs)
{
    controller->changeVisualizationModeByType(VisualizationModeName::label);
    EXPECT_EQ(visualization().visualizationMode, label);

    controller->changeVisualizationModeByType(VisualizationModeName::panoptic);
    EXPECT_EQ(visualization().visualizationMode, label);
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(printed[0],
              QStringLiteral("Not found mode for type: PanopticVisualizationMode. Available "
                             "types: LabelVisualizationMode, LidarIntensityVisualizationMode, "
                             "NeutralVisualizationMode, RainbowVisualizationMode"));
    controller->changeVisualizationModeByType(VisualizationModeName::imageProjection);
    EXPECT_EQ(printed.size(), 1) << "a missing image projection is not logged";
}

TEST_F(ControllerVisualizationTest, AddingAModeReplacesItsTypeAndBecomesCurrentWhenItsTypeIs)
{
    controller->changeVisualizationModeByType(VisualizationModeName::rainbow);
    const auto newRainbow = std::make_shared<RainbowVisualizationMode>(
        kestrum::common::IndicesInclusiveRange{0, 3}, fallbackIntensityRanges());
    controller->addAvailableVisualizationMode(newRainbow, false);
    EXPECT_EQ(visualization().visualizationMode, newRainbow) << "a rainbow mode was current";

    controller->changeVisualizationModeByType(VisualizationModeName::label);
    const auto thirdRainbow = std::make_shared<RainbowVisualizationMode>(
        kestrum::common::IndicesInclusiveRange{0, 5}, fallbackIntensityRanges());
    controller->addAvailableVisualizationMode(thirdRainbow, false);
    EXPECT_EQ(visualization().visualizationMode, label);
    EXPECT_EQ(visualization().availableVisualizationModes.find(VisualizationModeName::rainbow),
              thirdRainbow);
    EXPECT_EQ(visualization().availableVisualizationModes.modes().size(), 4u);

    controller->changePanopticFocusCategory(std::nullopt, 3);
    const auto *panoptic =
        dynamic_cast<const PanopticVisualizationMode *>(visualization().visualizationMode.get());
    ASSERT_TRUE(panoptic);
    EXPECT_EQ(panoptic->focusCategory(), 3);
    EXPECT_EQ(visualization().availableVisualizationModes.modes().size(), 5u);
}

TEST_F(ControllerVisualizationTest, RangesFromAPageAddressApplyToBothRangeModesAndAreSavedOnce)
{
    const QString text = IntensityModeUserSettingSerializer::encodeToString(twoRanges());
    controller->changeVisualizationModeByType(VisualizationModeName::label);
    controller->changeVisualizationModeByQueryParamsDefinition(
        {VisualizationModeName::rainbow, text});
    EXPECT_EQ(currentName(), VisualizationModeName::rainbow);
    EXPECT_EQ(rangesOf(VisualizationModeName::rainbow).size(), 2u);
    EXPECT_EQ(rangesOf(VisualizationModeName::intensity).size(), 2u);
    EXPECT_EQ(visualization().availableVisualizationModes.find(VisualizationModeName::label),
              label);

    controller->changeIntensitySettings(fallbackIntensityRanges());
    controller->changeIntensitySettings(twoRanges());
    EXPECT_EQ(settings.repository.intensityWrites, 0);
    clock.advance(std::chrono::milliseconds(499));
    EXPECT_EQ(settings.repository.intensityWrites, 0);
    clock.advance(std::chrono::milliseconds(1));
    EXPECT_EQ(settings.repository.intensityWrites, 1) << "three changes within 500 ms, one write";
    EXPECT_EQ(settings.store.getString(IntensityModeUserSettingSerializer::kKey), text);

    // Undecodable ranges still select the mode, with the ranges it had.
    controller->changeVisualizationModeByQueryParamsDefinition(
        {VisualizationModeName::intensity, QStringLiteral("garbage")});
    EXPECT_EQ(currentName(), VisualizationModeName::intensity);
    EXPECT_EQ(rangesOf(VisualizationModeName::intensity).size(), 2u);
    clock.advance(std::chrono::seconds(1));
    EXPECT_EQ(settings.repository.intensityWrites, 1);
}

TEST_F(ControllerVisualizationTest, APendingRangeSaveIsWrittenWhenTheControllerCloses)
{
    controller->changeIntensitySettings(twoRanges());
    controller->close();
    EXPECT_EQ(settings.repository.intensityWrites, 1);
    clock.advance(std::chrono::seconds(1));
    EXPECT_EQ(settings.repository.intensityWrites, 1);
    ASSERT_TRUE(settings.repository.getIntensityRanges());
    EXPECT_EQ(settings.repository.getIntensityRanges()->size(), 2u);
}

TEST_F(ControllerVisualizationTest, WithoutAModeOfTheCurrentTypeTheCurrentModeStays)
{
    const auto panoptic = std::make_shared<PanopticVisualizationMode>();
    Viewer3dControllerCubit outside({label, intensity}, finder, Eigen::Vector3d::Zero(),
                                    settings.repository, panoptic, clock);
    outside.changeIntensitySettings(twoRanges());
    EXPECT_EQ(outside.state().visualizationSettings.visualizationMode, panoptic);
    EXPECT_EQ(dynamic_cast<const UsesIntensityRanges &>(
                  *outside.state().visualizationSettings.availableVisualizationModes.find(
                      VisualizationModeName::intensity))
                  .intensityRanges(),
              twoRanges());
}

TEST_F(ControllerVisualizationTest, ChangingToAnEqualModeKeepsTheAvailableSetAndOverrideToggles)
{
    const auto equalIntensity = LidarIntensityVisualizationMode::fallback();
    controller->changeVisualizationMode(equalIntensity);
    EXPECT_EQ(visualization().availableVisualizationModes.find(VisualizationModeName::intensity),
              intensity);
    EXPECT_TRUE(sameVisualizationMode(visualization().visualizationMode, equalIntensity));

    const auto other = LidarIntensityVisualizationMode::withRanges(twoRanges());
    controller->changeVisualizationMode(other);
    EXPECT_EQ(visualization().availableVisualizationModes.find(VisualizationModeName::intensity),
              other);

    controller->enableSelectedFrameColorOverride(true);
    EXPECT_EQ(visualization().selectedFrameColorOverrideAsVec4(),
              (std::array<double, 4>{1, 1, 1, 1}));
    controller->enableSelectedFrameColorOverride(false);
    EXPECT_EQ(visualization().selectedFrameColorOverrideAsVec4(),
              (std::array<double, 4>{0, 0, 0, 0}));
}
