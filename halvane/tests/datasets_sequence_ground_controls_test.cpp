// The ground reconstruction sheet: its sliders, algorithm choice and status line.

#include "datasets_sequence_saving_test_support.h"

#include "halvane/datasets/sequences/cubit/ground_reconstruction_cubit.h"
#include "halvane/datasets/sequences/view/ground/ground_reconstruction_controls.h"

#include "kestrum_common/lidar/lidar_frame.h"
#include "kestrum_ui_kit/buttons/ui_kit_button.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/controls/buttoned_range_slider.h"
#include "kestrum_ui_kit/inputs/ks_dropdown.h"

#include <QCoreApplication>
#include <QLabel>
#include <QSlider>

#include <gtest/gtest.h>

namespace halvane::sequences {
namespace {

using kestrum::common::GroundReconstructionAlgorithm;

QCoro::Task<void> showGroundSheetUntilClosed(QWidget *context, GroundReconstructionCubit &ground,
                                             GroundFramesSource frames, bool &closed)
{
    co_await GroundReconstructionControls::showAsBottomSheet(context, ground, std::move(frames));
    closed = true;
}

class GroundControlsTest : public halvane_test::SequenceSavingWindowTest
{
protected:
    void
    updateParams(const std::function<void(kestrum::common::GroundReconstructionParams &)> &change)
    {
        auto params = ground.state().params;
        change(params);
        ground.updateParams(params);
        QCoreApplication::processEvents();
    }
    [[nodiscard]] QString label(const GroundReconstructionControls &controls, const char *key) const
    {
        auto *row = controls.sliderRow(QString::fromLatin1(key));
        return row ? row->labelView()->text() : QString();
    }

    GroundReconstructionCubit ground;
    std::vector<kestrum::common::LidarFrame> frames;
};

TEST_F(GroundControlsTest, OutOfRangeValuesSitAtTheSliderEndWithTheTrueLabel)
{
    GroundReconstructionControls controls(
        ground, [this] { return frames; }, {}, &window);
    updateParams([](auto &p) {
        p.cellSize = 5;
        p.maxForward = 250;
        p.minDistance = 0;
    });
    struct Case
    {
        const char *key;
        QString label;
        double shown;
    };
    const Case cases[] = {
        {"hv-ground-reconstruction-cell-size-slider", QStringLiteral("Cell size: 5.00 m"), 2},
        {"hv-ground-reconstruction-max-forward-slider",
         QStringLiteral("Ignore farther ahead than: 250 m"), 200},
        {"hv-ground-reconstruction-min-distance-slider",
         QStringLiteral("Ignore points nearer than: off"), 0},
        {"hv-ground-reconstruction-max-right-slider",
         QStringLiteral("Ignore farther right than: off"), 0},
        {"hv-ground-reconstruction-rigidness-slider",
         QStringLiteral("Cloth rigidity: 4 (higher bridges objects more)"), 4},
        {"hv-ground-reconstruction-step-slider", QStringLiteral("Cloth step: 0.30 m"), 0.3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        auto *row = controls.sliderRow(QString::fromLatin1(c.key));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->labelView()->text(), c.label);
        EXPECT_DOUBLE_EQ(row->shownValue(), c.shown);
    }
    auto *cellSize =
        controls.sliderRow(QStringLiteral("hv-ground-reconstruction-cell-size-slider"));
    EXPECT_EQ(cellSize->slider()->slider()->value(), cellSize->slider()->slider()->maximum());
}

TEST_F(GroundControlsTest, SlidersPublishAtOnceAndRoundDividedValues)
{
    GroundReconstructionControls controls(
        ground, [this] { return frames; }, {}, &window);
    controls.sliderRow(QStringLiteral("hv-ground-reconstruction-rigidness-slider"))
        ->slider()
        ->increase();
    EXPECT_EQ(ground.state().params.rigidness, 5);
    controls.sliderRow(QStringLiteral("hv-ground-reconstruction-cell-size-slider"))
        ->slider()
        ->increase();
    EXPECT_GT(ground.state().params.cellSize, 1.0);
}

TEST_F(GroundControlsTest, SwitchingTheAlgorithmSwapsSlidersAndKeepsHiddenValues)
{
    updateParams([](auto &p) { p.rigidness = 6; });
    GroundReconstructionControls controls(
        ground, [this] { return frames; }, {}, &window);
    controls.algorithmDropdown()->pick(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(ground.state().params.algorithm, GroundReconstructionAlgorithm::grid);
    EXPECT_EQ(controls.sliderRow(QStringLiteral("hv-ground-reconstruction-rigidness-slider")),
              nullptr);
    EXPECT_EQ(label(controls, "hv-ground-reconstruction-min-points-slider"),
              QStringLiteral("Min points / cell: 3"));
    EXPECT_EQ(controls.algorithmDropdown()->shownValue(), QStringLiteral("Grid (per-cell, fast)"));
    saveShot(controls, QStringLiteral("ground_controls_grid_light"));
    controls.algorithmDropdown()->pick(0);
    QCoreApplication::processEvents();
    EXPECT_EQ(label(controls, "hv-ground-reconstruction-rigidness-slider"),
              QStringLiteral("Cloth rigidity: 6 (higher bridges objects more)"));
}

TEST_F(GroundControlsTest, GenerateReportsWhatTheReconstructionSaid)
{
    GroundReconstructionControls controls(
        ground, [this] { return frames; }, {}, &window);
    EXPECT_EQ(controls.statusLine()->text(), QStringLiteral("No surface yet — press Generate."));
    EXPECT_EQ(controls.generateButton()->options().text, QStringLiteral("Generate ground"));
    controls.generateButton()->options().onPressed();
    QCoreApplication::processEvents();
    EXPECT_EQ(controls.statusLine()->text(), QStringLiteral("No frames loaded"));
    frames.push_back(kestrum::common::LidarFrame{});
    controls.generateButton()->options().onPressed();
    QCoreApplication::processEvents();
    EXPECT_EQ(controls.statusLine()->text(),
              QStringLiteral("Ground reconstruction requires WASM (web build)."));
    EXPECT_EQ(controls.statusLine()->palette().color(QPalette::WindowText),
              kestrum::ui_kit::UIKitColor::getDanger1(&controls));
    EXPECT_TRUE(controls.generateButton()->options().enabled);
}

TEST_F(GroundControlsTest, StatusLineFollowsTheState)
{
    GroundReconstructionState state;
    state.isProcessing = true;
    state.error = QStringLiteral("old");
    EXPECT_EQ(groundReconstructionStatusText(state),
              QStringLiteral("Aggregating frames and reconstructing…"));
    state.isProcessing = false;
    EXPECT_EQ(groundReconstructionStatusText(state), QStringLiteral("old"));
}

TEST_F(GroundControlsTest, SheetClosesFromItsCloseButtonLightAndDark)
{
    for (const bool dark : {false, true}) {
        setDarkMode(dark);
        bool closed = false;
        auto showing = showGroundSheetUntilClosed(
            &window, ground, [this] { return frames; }, closed);
        QCoreApplication::processEvents();
        auto *controls = window.findChild<GroundReconstructionControls *>(
            QStringLiteral("hv-ground-reconstruction-controls"));
        ASSERT_NE(controls, nullptr);
        saveShot(window,
                 dark ? QStringLiteral("ground_sheet_dark") : QStringLiteral("ground_sheet_light"));
        EXPECT_FALSE(closed);
        controls->findChild<kestrum::ui_kit::UIKitButton *>("hv-ground-reconstruction-close-button")
            ->options()
            .onPressed();
        QCoreApplication::processEvents();
        EXPECT_TRUE(closed);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
} // namespace halvane::sequences
