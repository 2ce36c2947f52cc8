// Camera poses that frame a point or a box, and the fallback order of the GL capability check.

#include "annotation_editor/common/camera_look_at.h"
#include "annotation_editor/common/gl_renderer_capabilities.h"
#include "annotation_editor/tests/editor_test_support.h"

#include "scene/math/box3.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using annotation_editor::CameraPose;
using annotation_editor::GlCapabilitySources;
using annotation_editor::kGlBlendCapability;
using annotation_editor::kLookAtPitch;

void expectPose(const CameraPose &pose, const Eigen::Vector3d &position)
{
    EXPECT_NEAR(pose.position.x(), position.x(), 1e-3);
    EXPECT_NEAR(pose.position.y(), position.y(), 1e-3);
    EXPECT_NEAR(pose.position.z(), position.z(), 1e-3);
    EXPECT_DOUBLE_EQ(pose.rotation.pitch, -0.39269908169872414);
    EXPECT_EQ(pose.rotation.yaw, 0);
    EXPECT_EQ(pose.rotation.roll, 0);
}

TEST(CameraLookAt, LooksAtACentreFromBehindAndAbove)
{
    struct Case
    {
        const char *name;
        Eigen::Vector3d center;
        double distance;
        Eigen::Vector3d expected;
    };
    const Case cases[] = {
        {"origin from 10", {0, 0, 0}, 10, {-9.2388, 0, 3.8268}},
        {"shifted centre", {5, -3, 1}, 10, {5 - 9.2388, -3, 1 + 3.8268}},
        {"zero distance", {1, 2, 3}, 0, {1, 2, 3}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const CameraPose pose =
            annotation_editor::getCameraPositionAndRotationToLookAtCenter(c.center, c.distance);
        expectPose(pose, c.expected);
        EXPECT_NEAR((pose.position - c.center).norm(), c.distance, 1e-9);
    }
    EXPECT_DOUBLE_EQ(kLookAtPitch, -M_PI / 8);
}

TEST(CameraLookAt, LooksAtABoxFromTwiceItsBiggestSide)
{
    scene::Box3 box;
    box.expandByPoint({0, 0, 0});
    box.expandByPoint({4, 2, 1});
    const CameraPose pose = annotation_editor::getCameraPositionAndRotationToLookAtChunk(box);
    expectPose(pose, {-5.391, 1, 3.561});
    EXPECT_NEAR((pose.position - Eigen::Vector3d(2, 1, 0.5)).norm(), 8, 1e-6);

    scene::Box3 point;
    point.expandByPoint({1, 2, 3});
    expectPose(annotation_editor::getCameraPositionAndRotationToLookAtChunk(point), {1, 2, 3});
}

// Sources that count their calls; a source given no answer throws.
struct CapabilitySourcesProbe
{
    std::optional<int> native;
    std::optional<bool> context;
    std::optional<bool> cached;
    int nativeCalls = 0;
    int contextCalls = 0;
    int cachedCalls = 0;
    unsigned askedCapability = 0;

    GlCapabilitySources sources()
    {
        GlCapabilitySources made;
        made.native = [this](unsigned capability) {
            ++nativeCalls;
            askedCapability = capability;
            if (!native)
                throw std::runtime_error("no native library");
            return *native;
        };
        made.context = [this](unsigned) {
            ++contextCalls;
            if (!context)
                throw std::runtime_error("no context");
            return *context;
        };
        made.cached = [this](unsigned) {
            ++cachedCalls;
            if (!cached)
                throw std::runtime_error("no cached state");
            return *cached;
        };
        made.contextText = QStringLiteral("ctx");
        made.handleText = QStringLiteral("0x1");
        return made;
    }
};

TEST(GlRendererCapabilities, AsksEachSourceOnlyWhenTheOneBeforeFailed)
{
    struct Case
    {
        const char *name;
        std::optional<int> native;
        std::optional<bool> context;
        std::optional<bool> cached;
        std::optional<bool> expected;
        int contextCalls;
        int cachedCalls;
    };
    const Case cases[] = {
        {"native 0 is false", 0, true, true, false, 0, 0},
        {"native 1 is true", 1, false, false, true, 0, 0},
        {"native below 0 is false", -1, true, true, false, 0, 0},
        {"context answers after native failed", std::nullopt, true, false, true, 1, 0},
        {"cached state answers last", std::nullopt, std::nullopt, true, true, 1, 1},
        {"nothing answers", std::nullopt, std::nullopt, std::nullopt, std::nullopt, 1, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CapabilitySourcesProbe probe{c.native, c.context, c.cached};
        annotation_editor::test::CaptureReportSink reports;
        const auto answer =
            annotation_editor::isCapabilityEnabled(probe.sources(), kGlBlendCapability, reports);
        EXPECT_EQ(answer, c.expected);
        EXPECT_EQ(probe.askedCapability, 3042u);
        EXPECT_EQ(probe.contextCalls, c.contextCalls);
        EXPECT_EQ(probe.cachedCalls, c.cachedCalls);
        if (c.expected) {
            EXPECT_TRUE(reports.errors.isEmpty());
        } else if (!c.cached) {
            ASSERT_EQ(reports.errors.size(), 1);
            EXPECT_EQ(reports.errors.front(),
                      "Capability check failed. Research more. Context: ctx. GL: 0x1");
        }
    }
}

} // namespace
