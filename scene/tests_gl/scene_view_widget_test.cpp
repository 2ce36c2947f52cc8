#include "scene/widget/scene_view_widget.h"

#include "scene/core/perspective_camera.h"
#include "scene/core/scene_root.h"
#include "scene/gl/gl_renderer.h"
#include "scene/materials/mesh_basic_material.h"
#include "scene/objects/mesh.h"
#include "scene/core/geometry_builders.h"
#include "testing/gl_test_support.h"
#include "testing/test_helpers.h"

#include <QGuiApplication>
#include <QImage>

#include <gtest/gtest.h>

namespace scene {
namespace {

TEST(SceneViewWidget, DrawsItsSceneInAShownWindow)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        if (testing_support::glRequired())
            FAIL() << "A shown QOpenGLWidget needs the xcb platform under REQUIRE_GL=1";
        GTEST_SKIP() << "A shown QOpenGLWidget needs the xcb platform";
    }
    SceneViewWidget widget;
    widget.resize(80, 60);
    auto root = std::make_shared<Scene>();
    root->background = Color{0, 0, 1, 1};
    auto material = std::make_shared<MeshBasicMaterial>();
    material->color = Color{1, 0, 0, 1};
    root->add(std::make_shared<Mesh>(makePlaneGeometry(1, 1), material));
    auto camera = std::make_shared<PerspectiveCamera>(50.0f, 1.0f, 0.1f, 100.0f);
    camera->setPosition(0, 0, 3);
    widget.setScene(root);
    widget.setCamera(camera);
    int frames = 0;
    QObject::connect(&widget, &SceneViewWidget::frameRendered, &widget, [&] { ++frames; });
    widget.show();
    ASSERT_TRUE(testing_support::waitUntil([&] { return frames > 0; }));
    EXPECT_NEAR(camera->aspect, 80.0f / 60.0f, 1e-4f);

    const QImage image = widget.grabFramebuffer();
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.pixelColor(image.width() / 2, image.height() / 2), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(2, 2), QColor(0, 0, 255));
    ASSERT_NE(widget.renderer(), nullptr);
    EXPECT_GE(widget.renderer()->info().drawCalls, 1u);
}

} // namespace
} // namespace scene
