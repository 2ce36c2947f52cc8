// The shared GPU canvas's own cameras and how a viewport client sizes them.

#include "annotation_editor/shared_gpu_canvas/viewport_client.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace annotation_editor::gpu_canvas;

TEST(GpuCanvasPerspectiveCamera, AspectAloneSetsProjectionButLeavesViewIdentity)
{
    PerspectiveCamera camera;
    camera.updateAspect(2);
    const float t = std::tan(0.4f);
    EXPECT_FLOAT_EQ(camera.projectionMatrix()(0, 0), 1 / t / 2);
    EXPECT_FLOAT_EQ(camera.projectionMatrix()(1, 1), 1 / t);
    EXPECT_NEAR(camera.projectionMatrix()(2, 2), -1.002002002002002, 1e-6);
    EXPECT_NEAR(camera.projectionMatrix()(2, 3), -0.20020020020020018, 1e-6);
    EXPECT_EQ(camera.projectionMatrix()(3, 2), -1);
    EXPECT_EQ(camera.projectionMatrix()(3, 3), 0);
    EXPECT_TRUE(camera.viewMatrix().isIdentity());
    EXPECT_TRUE(camera.combinedMatrix().isApprox(camera.projectionMatrix()));
}

TEST(GpuCanvasPerspectiveCamera, LookAtMapsTargetOntoTheViewAxis)
{
    PerspectiveCamera camera;
    camera.setPosition({3, 4, 5});
    camera.setTarget({1, 1, 1});
    const scene::Vec4 target = camera.viewMatrix() * scene::Vec4(1, 1, 1, 1);
    const float distance = (scene::Vec3(3, 4, 5) - scene::Vec3(1, 1, 1)).norm();
    EXPECT_NEAR(target.x(), 0, 1e-5);
    EXPECT_NEAR(target.y(), 0, 1e-5);
    EXPECT_NEAR(target.z(), -distance, 1e-5);
    const scene::Vec4 clip = camera.combinedMatrix() * scene::Vec4(1, 1, 1, 1);
    EXPECT_NEAR(clip.x() / clip.w(), 0, 1e-5);
}

TEST(GpuCanvasOrthographicCamera, HeightFollowsAspectWithFixedWidth)
{
    struct Case
    {
        int width, height;
        float top;
    };
    for (const Case c : {Case{800, 600, 1.5f}, Case{600, 800, 2.6666667f}}) {
        OrthographicCamera camera(-10);
        camera.updateViewport(c.width, c.height);
        EXPECT_FLOAT_EQ(camera.top(), c.top) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(camera.bottom(), -c.top);
        EXPECT_EQ(camera.left(), -2);
        EXPECT_EQ(camera.right(), 2);
        // The world point (2, top) at the camera's depth range lands on the corner (1, 1).
        const scene::Vec4 corner = camera.combinedMatrix() * scene::Vec4(2, c.top, 0, 1);
        EXPECT_NEAR(corner.x(), 1, 1e-5);
        EXPECT_NEAR(corner.y(), 1, 1e-5);
    }
}

TEST(GpuCanvasViewportClient, LogicalRectIsTruncatedAndAnUnchangedSizeLeavesTheCamera)
{
    BaseViewportClient client("box", PerspectiveCamera{}, {});
    client.updateViewportFromLogicalRect(QRectF(10.5, 20, 100.7, 50), 1);
    EXPECT_EQ(client.width(), 100);
    EXPECT_EQ(client.height(), 50);
    EXPECT_DOUBLE_EQ(client.x(), 10.5);
    EXPECT_FLOAT_EQ(std::get<PerspectiveCamera>(client.camera()).aspect(), 2);

    std::get<PerspectiveCamera>(client.camera()).updateAspect(7);
    client.updateViewportFromLogicalRect(QRectF(0, 0, 100.7, 50), 1);
    EXPECT_FLOAT_EQ(std::get<PerspectiveCamera>(client.camera()).aspect(), 7);
    EXPECT_EQ(client.x(), 0);

    client.updateViewportFromLogicalRect(QRectF(0, 0, 100, 0), 2);
    EXPECT_EQ(client.width(), 200);
    EXPECT_EQ(client.height(), 0);
    EXPECT_FLOAT_EQ(std::get<PerspectiveCamera>(client.camera()).aspect(), 7);
}

TEST(GpuCanvasViewportClient, OrthographicClientSizesItsCameraInDevicePixels)
{
    BaseViewportClient client("polyline", OrthographicCamera(-10), {});
    client.updateViewportFromLogicalRect(QRectF(0, 0, 300, 400), 2);
    EXPECT_EQ(client.viewport(), QRectF(0, 0, 600, 800));
    EXPECT_FLOAT_EQ(std::get<OrthographicCamera>(client.camera()).top(), 2.6666667f);
}
