#include "annotation_editor/editor/editor_cubit_state.h"
#include "annotation_editor/editor/view/lidar_ground_panels.h"
#include "annotation_editor/tools/bloc/tool_cubit_state.h"

#include "kestrum_core/time/clock.h"

#include <QCheckBox>
#include <QLabel>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using annotation_editor::GroundOperatorKind;

class RecordingGroundActions final : public annotation_editor::LidarGroundToolActions
{
public:
    void setOperatorParameter(double value) override
    {
        calls << QStringLiteral("param %1").arg(value);
    }
    void confirmOperator() override { calls << QStringLiteral("confirm"); }
    void cancelOperator() override { calls << QStringLiteral("cancel"); }
    void setFillSamples(int directions) override
    {
        calls << QStringLiteral("samples %1").arg(directions);
    }
    void setFillDistance(int cells) override { calls << QStringLiteral("distance %1").arg(cells); }
    void setBrushRadius(double metres) override
    {
        calls << QStringLiteral("radius %1").arg(metres);
    }
    void setBrushStrength(double strength) override
    {
        calls << QStringLiteral("strength %1").arg(strength);
    }
    void setBrushFlat(bool flat) override { calls << QStringLiteral("flat %1").arg(flat); }
    [[nodiscard]] QString operatorReadout(GroundOperatorKind kind, double value) const override
    {
        return QStringLiteral("%1:%2")
            .arg(kind == GroundOperatorKind::trim ? "trim" : "spikes")
            .arg(value);
    }
    QStringList calls;
};

TEST(LidarGroundPanels, OpeningValuesAreClampedToTheSliderRanges)
{
    RecordingGroundActions actions;
    struct BrushCase
    {
        const char *name;
        annotation_editor::GroundBrushSession session;
        double radius;
        double strength;
    };
    const BrushCase brushCases[] = {
        {"radius 0", {0, 0.5, false}, 0.1, 0.5},
        {"radius 25, strength 1.5", {25, 1.5, true}, 20, 1},
        {"in range", {3.25, 0.2, false}, 3.25, 0.2},
    };
    for (const auto &c : brushCases) {
        SCOPED_TRACE(c.name);
        annotation_editor::LidarGroundBrushPanel panel(c.session, actions);
        EXPECT_DOUBLE_EQ(panel.radius(), c.radius);
        EXPECT_DOUBLE_EQ(panel.strength(), c.strength);
        EXPECT_EQ(panel.flat(), c.session.flat);
    }
    EXPECT_EQ(annotation_editor::LidarGroundBrushPanel({25, 1.5, false}, actions)
                  .findChild<QLabel *>("hv-ground-brush-strength")
                  ->text(),
              "100%");
    annotation_editor::LidarGroundFillPanel fill({2, 300}, actions);
    EXPECT_EQ(fill.directions(), 4);
    EXPECT_EQ(fill.distance(), 256);
    EXPECT_TRUE(actions.calls.isEmpty());
}

TEST(LidarGroundPanels, OperatorSliderPreviewsAfterAPauseOrOnRelease)
{
    RecordingGroundActions actions;
    kestrum::core::ManualClock clock;
    annotation_editor::LidarGroundOperatorPanel panel({GroundOperatorKind::suppressSpikes, 0.2},
                                                      actions, clock);
    panel.onSliderValue(0.3);
    clock.advance(std::chrono::milliseconds(200));
    panel.onSliderValue(0.4);
    clock.advance(std::chrono::milliseconds(200));
    EXPECT_TRUE(actions.calls.isEmpty());
    EXPECT_EQ(panel.findChild<QLabel *>("hv-ground-operator-readout")->text(), "spikes:0.4");
    clock.advance(std::chrono::milliseconds(50));
    EXPECT_EQ(actions.calls, QStringList{"param 0.4"});

    // Released before the pause ends: the final value at once, and no late preview.
    actions.calls.clear();
    panel.onSliderValue(0.7);
    clock.advance(std::chrono::milliseconds(100));
    panel.onSliderReleased();
    clock.advance(std::chrono::milliseconds(500));
    EXPECT_EQ(actions.calls, QStringList{"param 0.7"});
}

TEST(LidarGroundPanels, OperatorButtonsAndTrimSteps)
{
    RecordingGroundActions actions;
    kestrum::core::ManualClock clock;
    annotation_editor::LidarGroundOperatorPanel trim({GroundOperatorKind::trim, 0.5}, actions,
                                                     clock);
    EXPECT_EQ(trim.slider()->maximum(), 24);
    QTest::mouseClick(trim.findChild<QWidget *>("hv-ground-operator-cancel"), Qt::LeftButton);
    QTest::mouseClick(trim.findChild<QWidget *>("hv-ground-operator-apply"), Qt::LeftButton);
    EXPECT_EQ(actions.calls, (QStringList{"cancel", "confirm"}));
}

TEST(LidarGroundPanels, FillAndBrushSlidersSendOnlyTheFinalValueOfADrag)
{
    RecordingGroundActions actions;
    annotation_editor::LidarGroundFillPanel fill({8, 64}, actions);
    fill.directionsSlider()->setValue(10);
    fill.directionsSlider()->setValue(12);
    fill.distanceSlider()->setValue(100);
    EXPECT_TRUE(actions.calls.isEmpty());
    Q_EMIT fill.directionsSlider()->sliderReleased();
    Q_EMIT fill.distanceSlider()->sliderReleased();
    EXPECT_EQ(actions.calls, (QStringList{"samples 12", "distance 100"}));

    actions.calls.clear();
    annotation_editor::LidarGroundBrushPanel brush({1, 0.5, false}, actions);
    brush.strengthSlider()->setValue(250);
    brush.radiusSlider()->setValue(1000);
    EXPECT_TRUE(actions.calls.isEmpty());
    EXPECT_EQ(brush.findChild<QLabel *>("hv-ground-brush-radius")->text(), "20.00 m");
    Q_EMIT brush.radiusSlider()->sliderReleased();
    Q_EMIT brush.strengthSlider()->sliderReleased();
    EXPECT_EQ(actions.calls, (QStringList{"radius 20", "strength 0.25"}));
}

TEST(LidarGroundPanels, FlatCheckBoxAndRowTapSendAtOnce)
{
    RecordingGroundActions actions;
    annotation_editor::LidarGroundBrushPanel brush({1, 0.5, false}, actions);
    brush.flatCheckBox()->click();
    EXPECT_TRUE(brush.flat());
    QTest::mouseClick(brush.flatRow(), Qt::LeftButton, {}, QPoint(brush.flatRow()->width() - 2, 2));
    EXPECT_FALSE(brush.flat());
    EXPECT_EQ(actions.calls, (QStringList{"flat 1", "flat 0"}));
}

} // namespace

namespace {

class GroundToolState final
    : public annotation_editor::ToolStateOf<GroundToolState,
                                            annotation_editor::FigureToolCubitState>,
      public annotation_editor::GroundReconstructionActivatedStateKind
{
public:
    GroundToolState() : ToolStateOf(typeid(GroundToolState), {}, {}, {}) {}
    [[nodiscard]] std::optional<annotation_editor::GroundOperatorAdjustment>
    adjustment() const override
    {
        return operatorAdjustment;
    }
    [[nodiscard]] std::optional<annotation_editor::GroundFillSession> fillSession() const override
    {
        return fill;
    }
    [[nodiscard]] std::optional<annotation_editor::GroundBrushSession> brushSession() const override
    {
        return brush;
    }
    std::optional<annotation_editor::GroundOperatorAdjustment> operatorAdjustment;
    std::optional<annotation_editor::GroundFillSession> fill;
    std::optional<annotation_editor::GroundBrushSession> brush;
};

annotation_editor::EditorCubitState
groundState(std::optional<annotation_editor::GroundOperatorAdjustment> adjustment,
            std::optional<annotation_editor::GroundBrushSession> brush = std::nullopt)
{
    auto tool = std::make_shared<GroundToolState>();
    tool->operatorAdjustment = adjustment;
    tool->brush = brush;
    annotation_editor::EditorCubitState state;
    state.activeFigureToolState = annotation_editor::FigureToolStatePtr(tool);
    return state;
}

TEST(LidarGroundPanelControl, OperatorPanelStartsAfreshPerKind)
{
    RecordingGroundActions actions;
    kestrum::core::ManualClock clock;
    using Control = annotation_editor::LidarGroundPanelControl;
    Control control(Control::Panel::operatorAdjust, nullptr, actions, clock);
    EXPECT_EQ(control.panel(), nullptr);
    control.render(groundState({{GroundOperatorKind::suppressSpikes, 0.3}}));
    auto *spikes = qobject_cast<QWidget *>(control.panel());
    ASSERT_NE(spikes, nullptr);
    EXPECT_NE(control.findChild<QWidget *>("DrawAboveReusable: ground-operator-adjust-panel"),
              nullptr);
    // The same kind with another parameter keeps the panel.
    control.render(groundState({{GroundOperatorKind::suppressSpikes, 0.9}}));
    EXPECT_EQ(control.panel(), spikes);
    control.render(groundState({{GroundOperatorKind::trim, 0.5}}));
    auto *trim = dynamic_cast<annotation_editor::LidarGroundOperatorPanel *>(control.panel());
    ASSERT_NE(trim, nullptr);
    EXPECT_EQ(trim->sliderSteps(), 24);
    EXPECT_DOUBLE_EQ(trim->value(), 0.5);
    const auto labels = trim->findChildren<QLabel *>();
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(),
                            [](QLabel *label) { return label->text() == "Keep radius"; }));
    control.render(annotation_editor::EditorCubitState{});
    EXPECT_EQ(control.panel(), nullptr);
}

TEST(LidarGroundPanelControl, BrushPanelKeepsItsValuesWhileTheSessionStays)
{
    RecordingGroundActions actions;
    kestrum::core::ManualClock clock;
    using Control = annotation_editor::LidarGroundPanelControl;
    Control control(Control::Panel::brush, nullptr, actions, clock);
    control.render(groundState(std::nullopt, {{2, 0.5, false}}));
    auto *brush = dynamic_cast<annotation_editor::LidarGroundBrushPanel *>(control.panel());
    ASSERT_NE(brush, nullptr);
    control.render(groundState(std::nullopt, {{7, 0.5, false}}));
    EXPECT_EQ(control.panel(), brush);
    EXPECT_DOUBLE_EQ(brush->radius(), 2);
    control.render(groundState(std::nullopt));
    control.render(groundState(std::nullopt, {{7, 0.5, false}}));
    brush = dynamic_cast<annotation_editor::LidarGroundBrushPanel *>(control.panel());
    ASSERT_NE(brush, nullptr);
    EXPECT_DOUBLE_EQ(brush->radius(), 7);
}

} // namespace
