// The editor variants: the segmentation editor's single figure and the lidar editor's frame,
// classification operations and ground alignment of polylines.

#include "annotation_editor/editor/common_editor_cubit.h"
#include "annotation_editor/editor/lidar_segmentation_editor_cubit.h"
#include "annotation_editor/editor/lidar_universal_editor_cubit.h"

#include "editor_test_support.h"

#include "kestrum_common/lidar/lidar_sequence.h"

#include "testing/task_runner.h"

#include <gtest/gtest.h>

namespace {

using namespace annotation_editor;
using namespace annotation_editor::test;
using kestrum::common::LidarFrameKey;

// A segmentation figure; `frameCount` tells how many frames it was given data for.
class FakeSegmentationFigure final : public Figure, public LidarSegmentationFigureData
{
public:
    explicit FakeSegmentationFigure(QString uid, int frameCount = -1)
        : Figure(std::move(uid)), frameCount(frameCount)
    {}
    [[nodiscard]] FigurePtr
    withDataForAllFrames(const kestrum::common::LidarSequence &sequence) const override
    {
        return FigurePtr(std::make_shared<FakeSegmentationFigure>(
            uid(), static_cast<int>(sequence.frames().size())));
    }
    [[nodiscard]] bool equals(const Figure &other) const override
    {
        return Figure::equals(other) &&
               static_cast<const FakeSegmentationFigure &>(other).frameCount == frameCount;
    }
    int frameCount;
};

// A point-cloud polyline; `aligned` tells whether its points were moved to the ground.
class FakePolylineFigure final : public Figure
{
public:
    explicit FakePolylineFigure(QString uid, bool aligned = false)
        : Figure(std::move(uid)), aligned(aligned)
    {}
    [[nodiscard]] bool equals(const Figure &other) const override
    {
        return Figure::equals(other) &&
               static_cast<const FakePolylineFigure &>(other).aligned == aligned;
    }
    bool aligned;
};

FigurePtr variantPolyline(const QString &uid)
{
    return FigurePtr(std::make_shared<FakePolylineFigure>(uid));
}

std::shared_ptr<const kestrum::common::LidarSequence> threeFrameSequence()
{
    std::vector<kestrum::common::LidarFrame> frames(3);
    for (int i = 0; i < 3; ++i)
        frames[i].frameKey = {QStringLiteral("f%1").arg(i), i};
    return std::make_shared<const kestrum::common::LidarSequence>(std::move(frames));
}

class ChangeFrameTestAction final : public ToolAction, public ChangeActiveFrameToolActionKind
{
};

TEST(LidarSegmentationEditorCubit, ActivatesItsFigureWithDataForEveryFrame)
{
    auto reports = std::make_shared<CaptureReportSink>();
    auto tool = std::make_unique<FakeFigureTool>(typeid(FakeSegmentationFigure));
    FakeFigureTool *toolPointer = tool.get();
    LidarSegmentationEditorCubit::SegmentationSetup setup;
    setup.figureTools.push_back({typeid(FakeSegmentationFigure), std::move(tool)});
    setup.lidarSequence = threeFrameSequence();
    setup.segmentationFigure = FigurePtr(std::make_shared<FakeSegmentationFigure>("seg"));
    setup.reports = reports;
    LidarSegmentationEditorCubit editor(std::move(setup));

    ASSERT_EQ(toolPointer->activations.size(), 1u);
    EXPECT_EQ(toolPointer->activations[0].as<FakeSegmentationFigure>()->frameCount, 3);
    ASSERT_TRUE(editor.state().activeFigureToolState);
    EXPECT_TRUE(editor.state().figures.empty());
}

TEST(LidarSegmentationEditorCubit, ReportsSeveralSegmentationFiguresAndActivatesTheFirstStored)
{
    auto reports = std::make_shared<CaptureReportSink>();
    auto tool = std::make_unique<FakeFigureTool>(typeid(FakeSegmentationFigure));
    FakeFigureTool *toolPointer = tool.get();
    LidarSegmentationEditorCubit::SegmentationSetup setup;
    setup.figureTools.push_back({typeid(FakeSegmentationFigure), std::move(tool)});
    setup.segmentationFigure = FigurePtr(std::make_shared<FakeSegmentationFigure>("first"));
    setup.reports = reports;
    LidarSegmentationEditorCubit editor(std::move(setup));
    editor.addFigure(FigurePtr(std::make_shared<FakeSegmentationFigure>("second")));

    // Finishing the tool stores "first" back after "second"; the editor re-activates the
    // first stored figure at once.
    testing_support::runTask(editor.onFigureToolFinished(true));
    EXPECT_EQ(reports->messages, QStringList{"More than one lidar segmentation figure: 2"});
    ASSERT_EQ(toolPointer->activations.size(), 2u);
    EXPECT_EQ(toolPointer->activations[1]->uid(), "second");
    ASSERT_TRUE(editor.state().activeFigureToolState);
    EXPECT_EQ(editor.state().activeFigureToolState->figure->uid(), "second");
    EXPECT_EQ(uidsOf(editor.state().figures), QStringList{"first"});
}

TEST(LidarSegmentationEditorCubit, ApplyingACategoryWithAnotherToolReportsAndChangesNothing)
{
    auto reports = std::make_shared<CaptureReportSink>();
    auto tool = std::make_unique<FakeFigureTool>(typeid(FakeSegmentationFigure));
    FakeFigureTool *toolPointer = tool.get();
    LidarSegmentationEditorCubit::SegmentationSetup setup;
    setup.figureTools.push_back({typeid(FakeSegmentationFigure), std::move(tool)});
    setup.segmentationFigure = FigurePtr(std::make_shared<FakeSegmentationFigure>("seg"));
    setup.reports = reports;
    LidarSegmentationEditorCubit editor(std::move(setup));
    const EditorCubitState before = editor.state();

    editor.applyCategoryAndCompleteCurrentInstance(3);
    EXPECT_EQ(reports->errors, QStringList{"Unexpected active tool: FakeFigureTool"});
    EXPECT_EQ(reports->traces.first(),
              "[SegApply] applyCategoryAndCompleteCurrentInstance called with category=3");
    EXPECT_TRUE(toolPointer->handler->calls.isEmpty());
    EXPECT_EQ(editor.state(), before);
}

class ChangeCategoryTestAction final : public ToolAction, public ChangeCategoryToolActionKind
{
};

// A segmentation tool that records the actions it receives. Its editing state offers the
// actions in `offered`; a category option moves it to a state offering `offeredAfterChange`.
class RecordingSegmentationTool final : public FigureToolCubit, public LidarSegmentationToolKind
{
public:
    RecordingSegmentationTool()
        : FigureToolCubit(
              ToolStatePtr(std::make_shared<FakeIdleToolState>(typeid(FakeSegmentationFigure))))
    {}
    void activate(FigurePtr figure) override
    {
        m_figure = figure;
        publish(ToolStatePtr(editState(typeid(FakeSegmentationFigure), figure, 0, {}, offered)));
    }
    void onDeactivated() override {}
    [[nodiscard]] bool canAddMoreFigures() const override { return false; }
    bool onToolActionOptionSelected(const ToolActionPtr &action, const QVariant &option) override
    {
        calls << QStringLiteral("option %1 on %2").arg(option.toInt()).arg(action->typeName());
        publish(ToolStatePtr(
            editState(typeid(FakeSegmentationFigure), m_figure, 1, {}, offeredAfterChange)));
        return true;
    }
    bool onToolActionSelected(const ToolActionPtr &action) override
    {
        calls << action->toText();
        return true;
    }

    std::vector<ToolActionPtr> offered{ToolActionPtr(std::make_shared<ChangeCategoryTestAction>())};
    std::vector<ToolActionPtr> offeredAfterChange{
        ToolActionPtr(std::make_shared<ToolActionDone>(true))};
    QStringList calls;

private:
    FigurePtr m_figure;
};

struct SegmentationApplyFixture
{
    explicit SegmentationApplyFixture(std::vector<ToolActionPtr> offered,
                                      std::vector<ToolActionPtr> offeredAfterChange)
    {
        auto recording = std::make_unique<RecordingSegmentationTool>();
        tool = recording.get();
        tool->offered = std::move(offered);
        tool->offeredAfterChange = std::move(offeredAfterChange);
        LidarSegmentationEditorCubit::SegmentationSetup setup;
        setup.figureTools.push_back({typeid(FakeSegmentationFigure), std::move(recording)});
        setup.segmentationFigure = FigurePtr(std::make_shared<FakeSegmentationFigure>("seg"));
        setup.reports = reports;
        editor = std::make_unique<LidarSegmentationEditorCubit>(std::move(setup));
        testing_support::processEvents(5);
        reports->clear();
    }

    std::shared_ptr<CaptureReportSink> reports = std::make_shared<CaptureReportSink>();
    RecordingSegmentationTool *tool = nullptr;
    std::unique_ptr<LidarSegmentationEditorCubit> editor;
};

TEST(LidarSegmentationEditorCubit, ApplyingACategorySetsItAndCompletesTheInstance)
{
    SegmentationApplyFixture f({ToolActionPtr(std::make_shared<ChangeCategoryTestAction>())},
                               {ToolActionPtr(std::make_shared<ToolActionDone>(true))});
    f.editor->applyCategoryAndCompleteCurrentInstance(7);

    EXPECT_EQ(f.tool->calls,
              (QStringList{"option 7 on ChangeCategoryTestAction", ToolActionDone(true).toText()}));
    EXPECT_TRUE(f.reports->errors.isEmpty());
    // The editor checks that the tool's current state offers each action it sends.
    EXPECT_TRUE(f.reports->messages.isEmpty());
    EXPECT_EQ(f.reports->traces,
              (QStringList{
                  "[SegApply] applyCategoryAndCompleteCurrentInstance called with category=7",
                  "[SegApply] Active tool state type: FakeEditToolState",
                  "[SegApply] Available actions: [ChangeCategoryTestAction]",
                  "[SegApply] Calling onToolActionOptionSelected for category change...",
                  "[SegApply] Category change succeeded. New state type: FakeEditToolState",
                  "[SegApply] Post-change actions: [ToolActionDone]",
                  "[SegApply] Calling onToolActionSelected(ToolActionDone)...",
                  "[SegApply] ToolActionDone succeeded",
              }));
}

TEST(LidarSegmentationEditorCubit, ApplyingACategoryStopsWhereTheToolOffersNoStep)
{
    struct Case
    {
        const char *name;
        std::vector<ToolActionPtr> offered;
        std::vector<ToolActionPtr> offeredAfterChange;
        QStringList calls;
        QString errorStart;
    };
    const ToolActionPtr change(std::make_shared<ChangeCategoryTestAction>());
    const ToolActionPtr done(std::make_shared<ToolActionDone>(true));
    const Case cases[] = {
        {"no category change offered",
         {done},
         {done},
         {},
         "Change category action not supported. State: "},
        {"no completion after the change",
         {change},
         {change},
         {"option 2 on ChangeCategoryTestAction"},
         "Completing instance is not supported. State: "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SegmentationApplyFixture f(c.offered, c.offeredAfterChange);
        f.editor->applyCategoryAndCompleteCurrentInstance(2);
        EXPECT_EQ(f.tool->calls, c.calls);
        ASSERT_EQ(f.reports->errors.size(), 1);
        EXPECT_TRUE(f.reports->errors[0].startsWith(c.errorStart))
            << f.reports->errors[0].toStdString();
    }
}

TEST(CommonEditorCubit, PublishesAFreshFigureListAndNoIndicator)
{
    CommonEditorCubit::CommonSetup setup;
    setup.coordinatesProcessor = std::make_shared<NoOpCoordinatesProcessor>();
    setup.figures = FigureList({fakeFigure("a")});
    CommonEditorCubit editor(std::move(setup));
    const FigureList before = editor.state().figures;
    editor.setNonEditableFigures(FigureList({fakeFigure("b")}));
    EXPECT_EQ(editor.state().figures, before);
    EXPECT_FALSE(editor.state().figures.isSameList(before));
    EXPECT_FALSE(editor.state().editorActivityIndicator);
}

// A calibration tool that records its parameter changes.
class CalibrationFakeTool final : public NonFigureToolCubit, public ToolUpdatesLidarCalibration
{
public:
    CalibrationFakeTool()
        : NonFigureToolCubit(ToolStatePtr(
              std::make_shared<FakeNonFigureTool::State>(QStringLiteral("Calibration"))))
    {}
    void activate() override {}
    void deactivate() override {}
    void updateParams(const LidarCalibrationParameterChange &change) override
    {
        changes.push_back(change);
    }
    void resetActiveFrameParams() override { ++resets; }
    void updateEntireData(std::shared_ptr<const LidarToLidarCalibrationFigureData> data) override
    {
        replacedData.push_back(std::move(data));
    }

    std::vector<LidarCalibrationParameterChange> changes;
    int resets = 0;
    std::vector<std::shared_ptr<const LidarToLidarCalibrationFigureData>> replacedData;
};

// The calibration data record belongs to the calibration tool and the editor only hands the
// object on, so a token object stands for it here.
std::shared_ptr<const LidarToLidarCalibrationFigureData> calibrationDataToken()
{
    auto owner = std::make_shared<int>(0);
    return {owner, static_cast<const LidarToLidarCalibrationFigureData *>(
                       static_cast<const void *>(owner.get()))};
}

// A lidar editor over the figures, aligning polylines by marking them aligned.
struct UniversalFixture
{
    explicit UniversalFixture(std::vector<FigurePtr> figures, bool withTool = false,
                              std::vector<ToolActionPtr> toolActions = {})
    {
        LidarUniversalEditorCubit::UniversalSetup setup;
        setup.activeFrame = {QStringLiteral("f0"), 0};
        setup.figures = FigureList(std::move(figures));
        setup.reports = reports;
        if (withTool) {
            auto fake = std::make_unique<FakeFigureTool>(typeid(FakeFigure));
            tool = fake.get();
            tool->actions = std::move(toolActions);
            setup.figureTools.push_back({typeid(FakeFigure), std::move(fake)});
            setup.cuboidFigureType = typeid(FakeFigure);
        }
        auto calibrationTool = std::make_unique<CalibrationFakeTool>();
        calibration = calibrationTool.get();
        setup.nonFigureTools.push_back(std::move(calibrationTool));
        setup.pointCloudPolylineType = typeid(FakePolylineFigure);
        setup.alignPolylineWithGround =
            [this](FigurePtr polyline, std::shared_ptr<const kestrum::common::LidarSequence>,
                   std::shared_ptr<SurfaceResolver>) -> QCoro::Task<FigurePtr> {
            alignedUids << polyline->uid();
            co_return FigurePtr(std::make_shared<FakePolylineFigure>(polyline->uid(), true));
        };
        editor = std::make_unique<LidarUniversalEditorCubit>(std::move(setup));
        editor->listen(editor.get(),
                       [this](const EditorCubitState &state) { published.push_back(state); });
    }

    [[nodiscard]] QStringList indicatorTexts() const
    {
        QStringList texts;
        std::optional<ActivityIndicatorConfig> last;
        for (const auto &state : published) {
            if (state.editorActivityIndicator == last)
                continue;
            last = state.editorActivityIndicator;
            texts << (last ? last->message.value_or("spinner") : QStringLiteral("cleared"));
        }
        return texts;
    }

    std::shared_ptr<CaptureReportSink> reports = std::make_shared<CaptureReportSink>();
    FakeFigureTool *tool = nullptr;
    CalibrationFakeTool *calibration = nullptr;
    std::unique_ptr<LidarUniversalEditorCubit> editor;
    std::vector<EditorCubitState> published;
    QStringList alignedUids;
};

TEST(LidarUniversalEditorCubit, AlignsPolylinesOneByOneInOneFiguresChange)
{
    const FigurePtr cuboid = fakeFigure("cuboid");
    UniversalFixture f({cuboid, variantPolyline("p1"), variantPolyline("p2")});
    testing_support::runTask(f.editor->alignPolylinesWithGround());
    testing_support::processEvents(5);

    EXPECT_EQ(f.alignedUids, (QStringList{"p1", "p2"}));
    EXPECT_EQ(f.indicatorTexts(), (QStringList{"spinner", "1 / 2", "2 / 2", "cleared"}));
    const FigureList &figures = f.editor->state().figures;
    ASSERT_EQ(figures.size(), 3u);
    EXPECT_TRUE(figures[0].isSameObject(cuboid));
    EXPECT_TRUE(figures[1].as<FakePolylineFigure>()->aligned);
    EXPECT_TRUE(figures[2].as<FakePolylineFigure>()->aligned);
    // One figures change: only the last publication that carries aligned polylines differs.
    int figureChanges = 0;
    for (std::size_t i = 1; i < f.published.size(); ++i)
        figureChanges += f.published[i].figures == f.published[i - 1].figures ? 0 : 1;
    EXPECT_EQ(figureChanges, 1);
}

TEST(LidarUniversalEditorCubit, AlignmentKeepsEditsMadeWhileItWaits)
{
    UniversalFixture f({fakeFigure("cuboid"), variantPolyline("p1"), variantPolyline("p2")});
    auto running = f.editor->alignPolylinesWithGround();
    ASSERT_TRUE(testing_support::waitUntil([&] { return f.indicatorTexts().contains("1 / 2"); }));
    f.editor->replaceFigureByUid("cuboid", fakeFigure("cuboid", 7));
    f.editor->addFigure(fakeFigure("added"));
    testing_support::runTask(std::move(running));

    const FigureList &figures = f.editor->state().figures;
    EXPECT_EQ(uidsOf(figures), (QStringList{"cuboid", "p1", "p2", "added"}));
    EXPECT_EQ(fakeValue(figures[0]), 7);
    EXPECT_TRUE(figures[2].as<FakePolylineFigure>()->aligned);
}

TEST(LidarUniversalEditorCubit, ClosingDuringTheWaitPublishesNothingMore)
{
    UniversalFixture f({variantPolyline("p1"), variantPolyline("p2")});
    auto running = f.editor->alignPolylinesWithGround();
    ASSERT_TRUE(testing_support::waitUntil([&] { return f.indicatorTexts().contains("1 / 2"); }));
    const std::size_t publishedBeforeClose = f.published.size();
    f.editor->close();
    testing_support::runTask(std::move(running));
    testing_support::processEvents(5);
    EXPECT_TRUE(f.alignedUids.isEmpty());
    EXPECT_EQ(f.published.size(), publishedBeforeClose);
    EXPECT_FALSE(f.indicatorTexts().contains("cleared"));
}

TEST(LidarUniversalEditorCubit, AlignmentWithoutPolylinesOrWithAToolActiveDoesNothing)
{
    UniversalFixture none({fakeFigure("cuboid")});
    testing_support::runTask(none.editor->alignPolylinesWithGround());
    testing_support::processEvents(5);
    EXPECT_TRUE(none.published.empty());

    UniversalFixture busy({variantPolyline("p1"), fakeFigure("cuboid")}, true);
    busy.editor->onFigureActivated(busy.editor->state().figures[1]);
    testing_support::processEvents(5);
    const std::size_t before = busy.published.size();
    testing_support::runTask(busy.editor->alignPolylinesWithGround());
    testing_support::processEvents(5);
    EXPECT_EQ(busy.published.size(), before);
    EXPECT_TRUE(busy.alignedUids.isEmpty());
}

TEST(LidarUniversalEditorCubit, FrameOptionWithoutActiveToolChangesOnlyTheActiveFrame)
{
    UniversalFixture f({fakeFigure("cuboid")}, true);
    const EditorCubitState before = f.editor->state();
    const LidarFrameKey next{QStringLiteral("f4"), 4};
    f.editor->onToolActionOptionSelected(ToolActionPtr(std::make_shared<ChangeFrameTestAction>()),
                                         QVariant::fromValue(next));
    EXPECT_EQ(f.editor->activeFrame(), next);
    EditorCubitState after = f.editor->state();
    after.extension = before.extension;
    EXPECT_EQ(after, before);
    EXPECT_TRUE(f.tool->handler->calls.isEmpty());
    EXPECT_TRUE(f.reports->messages.isEmpty());
}

TEST(LidarUniversalEditorCubit, ActiveFrameChangeGoesThroughTheCuboidToolsAction)
{
    UniversalFixture idle({fakeFigure("cuboid")}, true);
    EXPECT_THROW(idle.editor->onActiveFrameChanged({QStringLiteral("f2"), 2}), std::logic_error);

    UniversalFixture f({fakeFigure("cuboid")}, true,
                       {ToolActionPtr(std::make_shared<ChangeFrameTestAction>())});
    f.editor->onFigureActivated(f.editor->state().figures[0]);
    f.editor->onActiveFrameChanged({QStringLiteral("f2"), 2});
    EXPECT_EQ(f.editor->activeFrame(), (LidarFrameKey{QStringLiteral("f2"), 2}));
    f.editor->close();
    f.editor->onActiveFrameChanged({QStringLiteral("f3"), 3});
    EXPECT_EQ(f.editor->activeFrame(), (LidarFrameKey{QStringLiteral("f2"), 2}));
}

TEST(LidarUniversalEditorCubit, AllCuboidFiguresEndWithTheEditedOne)
{
    UniversalFixture f({fakeFigure("a"), variantPolyline("p"), fakeFigure("b"), fakeFigure("c")},
                       true);
    EXPECT_EQ(uidsOf(FigureList(f.editor->allCuboidFigures())), (QStringList{"a", "b", "c"}));
    f.editor->onFigureActivated(f.editor->state().figures[2]);
    EXPECT_EQ(uidsOf(FigureList(f.editor->allCuboidFigures())), (QStringList{"a", "c", "b"}));
}

TEST(LidarUniversalEditorCubit, CalibrationChangesReachOnlyAnActiveCalibrationTool)
{
    UniversalFixture f({fakeFigure("cuboid")});
    const LidarCalibrationParameterChange change{.qw = 1.0, .x = 0.5};
    const auto data = calibrationDataToken();
    f.editor->lidarLidarCalibrationSetParams(change);
    f.editor->lidarLidarCalibrationResetActiveFrameParams();
    f.editor->lidarLidarCalibrationResetData(data);
    EXPECT_TRUE(f.calibration->changes.empty());
    EXPECT_EQ(f.calibration->resets, 0);
    EXPECT_TRUE(f.calibration->replacedData.empty());

    f.editor->activateNonFigureTool(typeid(CalibrationFakeTool));
    f.editor->lidarLidarCalibrationSetParams(change);
    f.editor->lidarLidarCalibrationResetActiveFrameParams();
    f.editor->lidarLidarCalibrationResetData(data);
    f.editor->onPolylineFrameIndexChanged(3);
    EXPECT_EQ(f.calibration->changes, std::vector<LidarCalibrationParameterChange>{change});
    EXPECT_EQ(f.calibration->resets, 1);
    ASSERT_EQ(f.calibration->replacedData.size(), 1u);
    EXPECT_EQ(f.calibration->replacedData[0], data);
}

TEST(LidarUniversalEditorCubit, ClassificationOperationsNeedAToolThatKeepsThem)
{
    UniversalFixture f({fakeFigure("cuboid")}, true);
    try {
        f.editor->onFigureWithDownstreamClassificationsChangeResults({});
        ADD_FAILURE() << "no error";
    } catch (const std::logic_error &error) {
        EXPECT_STREQ(error.what(), "Not supported. null must implement "
                                   "ToolMaintainsFigureWithDownstreamClassifications");
    }
    f.editor->onFigureActivated(f.editor->state().figures[0]);
    try {
        f.editor->onFigureWithDownstreamClassificationsFillBlanks({});
        ADD_FAILURE() << "no error";
    } catch (const std::logic_error &error) {
        EXPECT_STREQ(error.what(), "Not supported. FakeFigureTool must implement "
                                   "ToolMaintainsFigureWithDownstreamClassifications");
    }
}

} // namespace
