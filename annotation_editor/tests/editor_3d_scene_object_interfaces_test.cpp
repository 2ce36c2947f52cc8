// The interfaces the lidar scene's mesh managers and cuboid objects implement: frame staging
// and the cuboid behind a ray hit.

#include "annotation_editor/editor_3d/scene_objects/cuboid_interaction_subject.h"
#include "annotation_editor/editor_3d/scene_objects/supports_frames_based_visibility.h"
#include "scene/core/raycaster.h"
#include "scene/objects/mesh.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace annotation_editor;
using kestrum::common::FrameIndexInSequenceBasedList;
using kestrum::common::FrameVisibility;
using kestrum::common::LidarFrameKey;

namespace {

LidarFrameKey stagingFrame(int index)
{
    return {QStringLiteral("f%1").arg(index), index};
}

// Frames 0..2 are displayable; records what it is asked to show and hide.
class RecordingFrameObjects final : public SupportsFramesBasedVisibility
{
public:
    QStringList calls;

    [[nodiscard]] QStringList staged()
    {
        QStringList keys;
        for (const auto &key : stagedFrames())
            keys << key.key;
        return keys;
    }

protected:
    [[nodiscard]] std::vector<LidarFrameKey> displayableSequenceFrames() const override
    {
        return {stagingFrame(0), stagingFrame(1), stagingFrame(2)};
    }
    void doShowStagedObjects() override { calls << QStringLiteral("showStaged"); }
    void doHideStagedObjects() override { calls << QStringLiteral("hideStaged"); }
    void doShowFrameObjects(const LidarFrameKey &key) override { calls << "show " + key.key; }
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
    RecordingFrameObjects objects;
    EXPECT_TRUE(objects.staged().isEmpty());
    objects.stageFrame(stagingFrame(1));
    objects.stageFrame(stagingFrame(7));
    EXPECT_EQ(objects.staged(), QStringList{"f1"});
    EXPECT_EQ(objects.calls, QStringList{"show f1"});

    objects.calls.clear();
    objects.showFrameObjects(stagingFrame(0));
    objects.showFrameObjects(stagingFrame(1));
    EXPECT_EQ(objects.calls, QStringList{"show f1"}) << "only staged frames are shown";

    objects.calls.clear();
    FrameIndexInSequenceBasedList<FrameVisibility> visibility({0, 1}, FrameVisibility::hidden);
    visibility.setAtFrameIndex(0, FrameVisibility::visible);
    objects.onFramesVisibilityChanged(visibility);
    EXPECT_EQ(objects.staged(), QStringList{"f0"});
    EXPECT_EQ(objects.calls, (QStringList{"hideStaged", "showStaged"}));

    objects.calls.clear();
    objects.setEnabled(false);
    objects.stageAllFrames();
    EXPECT_EQ(objects.staged(), (QStringList{"f0", "f1", "f2"}));
    EXPECT_EQ(objects.calls, QStringList{"hideStaged"}) << "nothing is shown while disabled";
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
