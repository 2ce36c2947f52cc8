// The sequence viewer's managers: frame navigation from the sequence's frames and the cuboid
// editor's submission baseline.

#include "halvane/datasets/sequences/view/widgets/sequence_viewer_release_trace.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_state_managers.h"

#include <annotation_editor/editor/figure.h>
#include <kestrum_common/lidar/frame_selection_and_visibility_controller_cubit.h>

#include <gtest/gtest.h>

#include <stdexcept>

namespace halvane::sequences {
namespace {

using Figures = CuboidModificationsSubmitter::Figures;

class ManagersTestFigure final : public annotation_editor::Figure
{
public:
    using Figure::Figure;
};

Figures managersTestFigures(std::initializer_list<const char *> uids)
{
    Figures figures;
    for (const char *uid : uids)
        figures.push_back(std::make_shared<ManagersTestFigure>(QString::fromLatin1(uid)));
    return figures;
}

class ManagersTestSubmitter final : public CuboidModificationsSubmitter
{
public:
    [[nodiscard]] bool isSubmitting() const override { return submitting; }
    bool submitChanges(const Figures &current, const Figures &baseline) override
    {
        if (failToStart)
            throw std::runtime_error("comparison failed");
        comparedWith.push_back(baseline);
        if (current.size() == baseline.size())
            return false;
        submitting = true;
        ++sent;
        return true;
    }

    bool submitting = false;
    bool failToStart = false;
    int sent = 0;
    std::vector<Figures> comparedWith;
};

TEST(SequenceViewerFrameNavigationManager, StagesVisibleFramesAndKeepsTheWholeRange)
{
    FrameNavigationStateManager empty;
    empty.initialize({}, {0, -1}, {}, {});
    EXPECT_EQ(empty.minFrameIndexLoaded, 0);
    EXPECT_EQ(empty.maxFrameIndexLoaded, 0);
    EXPECT_TRUE(empty.initiallyStagedFrameKeys.empty());

    FrameNavigationStateManager manager;
    const std::vector<kestrum::common::LidarFrameKey> keys = {{"a", 3}, {"b", 4}, {"c", 5}};
    manager.initialize({4}, {3, 5}, keys, {});
    EXPECT_EQ(manager.minFrameIndexLoaded, 3);
    EXPECT_EQ(manager.maxFrameIndexLoaded, 5);
    EXPECT_EQ(manager.initiallyStagedFrameKeys,
              (std::vector<kestrum::common::LidarFrameKey>{{"a", 3}, {"c", 5}}));
    EXPECT_TRUE(manager.frameSelectionController);
    EXPECT_THROW(manager.initialize({}, {3, 5}, keys, {}), std::logic_error);

    QStringList released;
    manager.dispose(SequenceViewerReleaseTrace([&released](const QString &p) { released << p; }));
    EXPECT_EQ(released, (QStringList{"frameSelectionController", "updatedFrameKeysCubit"}));
}

struct CuboidBaselineFixture
{
    CuboidBaselineFixture()
    {
        auto owned = std::make_unique<ManagersTestSubmitter>();
        submitter = owned.get();
        manager.initialize(std::move(owned));
    }

    void submit(const Figures &figures)
    {
        manager.onCuboidsWorkSubmitted(
            figures, [this](std::exception_ptr) { ++errors; }, [this] { ++nothingToSubmit; });
    }

    CuboidEditorStateManager manager;
    ManagersTestSubmitter *submitter = nullptr;
    int errors = 0;
    int nothingToSubmit = 0;
};

TEST(SequenceViewerCuboidEditorManager, ProvisionalBaselineIsReplacedOnceWhenDataAreComplete)
{
    CuboidBaselineFixture fixture;
    auto &manager = fixture.manager;

    manager.updateBaselineIfNeeded(managersTestFigures({"a"}), false);
    EXPECT_FALSE(manager.baselineIsFinal());
    manager.updateBaselineIfNeeded(managersTestFigures({"a", "b"}), true);
    EXPECT_TRUE(manager.baselineIsFinal());
    ASSERT_EQ(manager.baseline()->size(), 2u);
    manager.updateBaselineIfNeeded(managersTestFigures({"a", "b", "c"}), true);
    EXPECT_EQ(manager.baseline()->size(), 2u) << "a final baseline is not replaced";

    manager.resetDiffState();
    EXPECT_FALSE(manager.baseline());
    EXPECT_FALSE(manager.baselineIsFinal());
}

TEST(SequenceViewerCuboidEditorManager, SubmissionsAreComparedWithTheLastSuccessfulOne)
{
    CuboidBaselineFixture fixture;
    auto &manager = fixture.manager;

    fixture.submit(managersTestFigures({"a"}));
    EXPECT_EQ(fixture.submitter->sent, 0) << "no baseline: ignored";
    EXPECT_EQ(fixture.nothingToSubmit, 0);

    manager.updateBaselineIfNeeded(managersTestFigures({"a"}), true);
    fixture.submit(managersTestFigures({"x"}));
    EXPECT_EQ(fixture.nothingToSubmit, 1);
    EXPECT_EQ(fixture.submitter->sent, 0);

    fixture.submit(managersTestFigures({"a", "b"}));
    EXPECT_EQ(fixture.submitter->sent, 1);
    fixture.submit(managersTestFigures({"a", "b", "c"}));
    EXPECT_EQ(fixture.submitter->sent, 1) << "a running submission blocks the next";

    fixture.submitter->submitting = false;
    manager.onSubmissionResult(false);
    EXPECT_EQ(manager.baseline()->size(), 1u) << "a failure keeps the old baseline";

    fixture.submit(managersTestFigures({"a", "b"}));
    EXPECT_EQ(fixture.submitter->comparedWith.back().size(), 1u);
    fixture.submitter->submitting = false;
    manager.onSubmissionResult(true);
    EXPECT_EQ(manager.baseline()->size(), 2u);
    EXPECT_FALSE(manager.pendingSubmittedFigures());

    fixture.submitter->failToStart = true;
    fixture.submit(managersTestFigures({"a"}));
    EXPECT_EQ(fixture.errors, 1);
    EXPECT_EQ(manager.baseline()->size(), 2u);
    EXPECT_FALSE(manager.pendingSubmittedFigures());
}

TEST(SequenceViewerManagers, HolderFieldsAreSetOnce)
{
    SegmentationEditorStateManager segmentation;
    segmentation.initialize();
    EXPECT_THROW(segmentation.initialize(), std::logic_error);

    EditorLayoutStateManager layout;
    layout.initialize(std::nullopt);
    EXPECT_THROW(layout.initialize(EditorLayoutType::cuboidsGrid), std::logic_error);

    VisibilityControlsStateManager visibility;
    visibility.initialize(std::nullopt, std::nullopt, std::nullopt);
    EXPECT_THROW(visibility.initialize(1.0, 0.5, true), std::logic_error);

    EXPECT_TRUE(QcIssuesStateManager::issueListStatuses(std::nullopt).empty());
    EXPECT_EQ(QcIssuesStateManager::issueListStatuses(QUuid::createUuid()).size(), 7u);
}

} // namespace
} // namespace halvane::sequences
