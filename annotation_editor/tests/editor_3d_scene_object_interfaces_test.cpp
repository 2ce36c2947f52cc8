// The interfaces the lidar scene's mesh managers and cuboid objects implement: frame staging
// and the cuboid behind a ray hit.

#include "annotation_editor/editor_3d/scene_objects/cuboid_interaction_subject.h"
#include "annotation_editor/editor_3d/scene_objects/supports_frames_based_visibility.h"
#include "scene/core/raycaster.h"
#include "scene/objects/mesh.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace annotation_editor;
using kestrum::common::FrameVisibility;
using kestrum::common::LidarFrameKey;

namespace {

LidarFrameKey stagingFrame(int index)
{
    return {QStringLiteral("f%1").arg(index), index};
}

QString frameKeysText(const std::vector<LidarFrameKey> &frames)
{
    QStringList keys;
    for (const auto &key : frames)
        keys << key.key;
    return keys.join(QLatin1Char(','));
}

// Frames 0..2 are displayable, frame 2 starts staged unless told otherwise; records every hook
// call.
class RecordingFrameObjects final : public SupportsFramesBasedVisibility
{
public:
    explicit RecordingFrameObjects(bool enabled, bool stagesFrameTwo = true)
        : SupportsFramesBasedVisibility(enabled), m_stagesFrameTwo(stagesFrameTwo)
    {}

    QStringList calls;

protected:
    [[nodiscard]] std::vector<LidarFrameKey> displayableSequenceFrames() const override
    {
        return {stagingFrame(0), stagingFrame(1), stagingFrame(2)};
    }
    [[nodiscard]] std::optional<std::vector<LidarFrameKey>> initiallyStagedFrames() const override
    {
        if (!m_stagesFrameTwo)
            return std::nullopt;
        return std::vector<LidarFrameKey>{stagingFrame(2), stagingFrame(2)};
    }
    void doShowStagedObjects(const std::vector<LidarFrameKey> &frames) override
    {
        calls << "show " + frameKeysText(frames);
    }
    void doHideStagedObjects(const std::vector<LidarFrameKey> &frames) override
    {
        calls << "hide " + frameKeysText(frames);
    }

private:
    bool m_stagesFrameTwo;
};

// A mesh standing for one cuboid.
class CuboidMesh final : public scene::Mesh, public CuboidInteractionSubject
{
public:
    CuboidMesh() : scene::Mesh(nullptr, nullptr) {}
    [[nodiscard]] std::optional<CuboidRaycastInfo>
    cuboidRaycastInfo(const scene::Intersection &) const override
    {
        return info;
    }
    CuboidRaycastInfo info{stagingFrame(4), QUuid::createUuid()};
};

} // namespace

TEST(SupportsFramesBasedVisibility, StagesOnlyDisplayableFramesAndRestagesFromVisibility)
{
    RecordingFrameObjects objects(true);
    EXPECT_EQ(frameKeysText(objects.stagedFrameKeys()), QStringLiteral("f2"));
    objects.stageFrame(stagingFrame(1));
    objects.stageFrame(stagingFrame(7));
    objects.stageFrame({QStringLiteral("f0"), 5});
    objects.stageFrame(stagingFrame(1));
    EXPECT_EQ(frameKeysText(objects.stagedFrameKeys()), QStringLiteral("f2,f1"));
    EXPECT_EQ(objects.calls, (QStringList{"show f1", "show f1"})) << "staging again shows again";

    objects.calls.clear();
    objects.showFrameObjects(stagingFrame(0));
    EXPECT_TRUE(objects.calls.isEmpty()) << "only staged frames are shown";

    FrameVisibilityList visibility({0, 1}, FrameVisibility::hidden);
    visibility.setAtFrameIndex(0, FrameVisibility::visible);
    objects.onFramesVisibilityChanged(visibility);
    EXPECT_EQ(frameKeysText(objects.stagedFrameKeys()), QStringLiteral("f0"));
    EXPECT_EQ(objects.calls, (QStringList{"hide f2,f1", "show f0"}));
}

TEST(SupportsFramesBasedVisibility, WhileDisabledStagingAddsNothingToTheScene)
{
    RecordingFrameObjects objects(false);
    objects.stageFrame(stagingFrame(0));
    objects.stageAllFrames();
    objects.hideStagedObjects();
    EXPECT_EQ(objects.calls, QStringList{"hide f0,f1,f2"});
    objects.showFrameObjects(stagingFrame(1));
    objects.setEnabled(true);
    objects.setEnabled(false);
    EXPECT_EQ(objects.calls,
              (QStringList{"hide f0,f1,f2", "show f1", "show f0,f1,f2", "hide f0,f1,f2"}));
}

TEST(SupportsFramesBasedVisibility, VisibilityChangesHideEverythingFirstAndShowTheNewStaging)
{
    FrameVisibilityList allHidden({0, 2}, FrameVisibility::hidden);
    // Frame 2 lies outside this list: it counts as not visible.
    FrameVisibilityList shortList({0, 1}, FrameVisibility::visible);
    struct Case
    {
        const char *name;
        bool enabled;
        bool stagesFrameTwo;
        const FrameVisibilityList *visibility;
        QString staged;
        QStringList calls;
    };
    const Case cases[] = {
        // The final show runs with an empty set, so frame-independent objects come back.
        {"every frame hidden", true, true, &allHidden, "", {"hide f2", "show "}},
        {"disabled manager only hides", false, true, &allHidden, "", {"hide f2"}},
        {"frame beyond the list", true, true, &shortList, "f0,f1", {"hide f2", "show f0,f1"}},
        {"nothing staged before", true, false, &shortList, "f0,f1", {"hide ", "show f0,f1"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        RecordingFrameObjects objects(c.enabled, c.stagesFrameTwo);
        objects.onFramesVisibilityChanged(*c.visibility);
        EXPECT_EQ(frameKeysText(objects.stagedFrameKeys()), c.staged);
        EXPECT_EQ(objects.calls, c.calls);
    }
}

TEST(SupportsFramesBasedVisibility, WithoutInitialStagingShowsAnEmptySet)
{
    RecordingFrameObjects objects(true, false);
    objects.showStagedObjects();
    EXPECT_EQ(objects.calls, QStringList{"show "});
    EXPECT_TRUE(objects.stagedFrameKeys().empty());
}

TEST(StagedFramesChangeReactors, ReachesEveryManagerOnceInOrder)
{
    RecordingFrameObjects first(true);
    RecordingFrameObjects second(false);
    StagedFramesChangeReactors reactors;
    reactors.add(first);
    reactors.add(second);
    reactors.add(first);
    EXPECT_EQ(reactors.size(), 2u);
    FrameVisibilityList visibility({0, 2}, FrameVisibility::visible);
    reactors.onFramesVisibilityChanged(visibility);
    EXPECT_EQ(first.calls, (QStringList{"hide f2", "show f0,f1,f2"}));
    EXPECT_EQ(second.calls, QStringList{"hide f2"});

    reactors.remove(first);
    reactors.onFramesVisibilityChanged(visibility);
    EXPECT_EQ(first.calls.size(), 2);
    EXPECT_EQ(second.calls.size(), 2);
}

TEST(CuboidInteractionSubject, NamesTheCuboidOnlyForSubjectHits)
{
    CuboidMesh cuboid;
    scene::Mesh plain(nullptr, nullptr);
    scene::Intersection hit;
    hit.object = &cuboid;
    EXPECT_EQ(cuboidRaycastInfoFromIntersection(hit), cuboid.info);
    hit.object = &plain;
    EXPECT_FALSE(cuboidRaycastInfoFromIntersection(hit));
}
