#include "scene/tests_gl/scene_gl_fixture.h"

#include "scene/materials/mesh_basic_material.h"
#include "scene/materials/points_material.h"
#include "scene/materials/shader_material.h"
#include "scene/objects/mesh.h"
#include "scene/objects/points.h"

#include <QOpenGLFunctions>

#include <cmath>

namespace scene::gltest {
namespace {

constexpr Rgba kSceneGlStateClear{0, 0, 0, 0};
constexpr Rgba kSceneGlStateRed{255, 0, 0, 255};
constexpr Rgba kSceneGlStateGreen{0, 255, 0, 255};
constexpr Rgba kSceneGlStateBlue{0, 0, 255, 255};

std::shared_ptr<Mesh> rect(float x0, float x1, Color color, int renderOrder, float z = 0)
{
    auto mesh = std::make_shared<Mesh>(makeRect(x0, -1, x1, 1, z), basicMaterial(color));
    mesh->renderOrder = renderOrder;
    return mesh;
}

using SceneGlState = SceneGlTest;

TEST_F(SceneGlState, RenderOrderDecidesWhatIsDrawnLast)
{
    SCENE_GL_REQUIRE();
    // Nested rectangles, all at one depth (LessEqual lets the later draw win), added in the
    // reverse of their render order: -100 covers everything, 0 the left two thirds and 1000
    // the left third.
    root->add(rect(-1, -0.34f, Color{0, 0, 1, 1}, 1000));
    root->add(rect(-1, 0.33f, Color{0, 1, 0, 1}, 0));
    root->add(rect(-1, 1, Color{1, 0, 0, 1}, -100));
    render();
    EXPECT_EQ(probe(-0.7f, 0), kSceneGlStateBlue);
    EXPECT_EQ(probe(0.0f, 0), kSceneGlStateGreen);
    EXPECT_EQ(probe(0.7f, 0), kSceneGlStateRed);
}

TEST_F(SceneGlState, RenderOrderWinsOverDepth)
{
    SCENE_GL_REQUIRE();
    // The farther rectangle has the later order and no depth test, so it covers the nearer.
    auto nearRect = rect(-1, 1, Color{1, 0, 0, 1}, 0, 1.0f);
    auto farRect = rect(-1, 1, Color{0, 1, 0, 1}, 1000, -1.0f);
    farRect->material->depthTest = false;
    root->add(farRect);
    root->add(nearRect);
    render();
    EXPECT_EQ(probe(0, 0), kSceneGlStateGreen);
}

TEST_F(SceneGlState, TransparentObjectsBlendBackToFront)
{
    SCENE_GL_REQUIRE();
    auto back = rect(-1, 1, Color{1, 0, 0, 1}, 0, -1.0f);
    auto front = rect(-1, 1, Color{0, 0, 1, 1}, 0, 1.0f);
    for (const auto &mesh : {back, front}) {
        mesh->material->transparent = true;
        mesh->material->opacity = 0.5f;
    }
    // Added front first: sorting, not insertion order, must put the back one first.
    root->add(front);
    root->add(back);
    render();
    const Rgba pixel = probe(0, 0);
    // Red at half over nothing, then blue at half over that: (0.25, 0, 0.5).
    EXPECT_NEAR(pixel[0], 64, 2);
    EXPECT_EQ(pixel[1], 0);
    EXPECT_NEAR(pixel[2], 128, 2);
}

TEST_F(SceneGlState, OpaqueDepthTestHidesFartherSurfaces)
{
    SCENE_GL_REQUIRE();
    root->add(rect(-1, 1, Color{1, 0, 0, 1}, 0, 1.0f));
    root->add(rect(-1, 1, Color{0, 1, 0, 1}, 0, -1.0f));
    render();
    EXPECT_EQ(probe(0, 0), kSceneGlStateRed);
}

TEST_F(SceneGlState, StencilMasksWhereAnEarlierObjectWroteOne)
{
    SCENE_GL_REQUIRE();
    // A mask over the left half writes 1 into the stencil buffer and no colour; the points
    // then draw only where the stencil is not 1.
    auto mask = rect(-1, 0, Color{1, 1, 1, 1}, -1);
    mask->material->colorWrite = false;
    mask->material->depthWrite = false;
    mask->material->stencilWrite = true;
    mask->material->stencilFunc = CompareFunction::Always;
    mask->material->stencilRef = 1;
    mask->material->stencilZPass = StencilOperation::Replace;
    root->add(mask);

    auto pointsMaterial = std::make_shared<PointsMaterial>();
    pointsMaterial->size = 6;
    pointsMaterial->sizeAttenuation = false;
    pointsMaterial->color = Color{0, 1, 0, 1};
    pointsMaterial->stencilWrite = true;
    pointsMaterial->stencilFunc = CompareFunction::NotEqual;
    pointsMaterial->stencilRef = 1;
    root->add(
        std::make_shared<Points>(geometryFromPositions({-0.5f, 0, 0, 0.5f, 0, 0}), pointsMaterial));
    render();
    EXPECT_EQ(probe(-0.5f, 0), kSceneGlStateClear);
    EXPECT_EQ(probe(0.5f, 0), kSceneGlStateGreen);
}

TEST_F(SceneGlState, HiddenSubtreesLayersAndCullingSkipDraws)
{
    SCENE_GL_REQUIRE();
    auto hiddenParent = std::make_shared<Group>();
    hiddenParent->visible = false;
    hiddenParent->add(rect(-1, 1, Color{1, 0, 0, 1}, 0));
    root->add(hiddenParent);
    auto otherLayer = rect(-1, 1, Color{0, 0, 1, 1}, 0);
    otherLayer->layers.set(3);
    root->add(otherLayer);
    auto outside = rect(5, 6, Color{0, 1, 0, 1}, 0);
    root->add(outside);
    render();
    EXPECT_EQ(probe(0, 0), kSceneGlStateClear);
    EXPECT_EQ(renderer->info().drawCalls, 0u);

    camera->layers.enable(3);
    render();
    EXPECT_EQ(probe(0, 0), kSceneGlStateBlue);
}

TEST_F(SceneGlState, ScissoredClearsAndViewportsOnTheDefaultFramebuffer)
{
    SCENE_GL_REQUIRE();
    // The default framebuffer here is a plain FBO bound as "no render target".
    RenderTarget canvas(kSize, kSize);
    renderer->setRenderTarget(&canvas);
    renderer->clear();
    std::array<std::uint8_t, 4> bound{};
    ASSERT_TRUE(renderer->readRenderTargetPixels(canvas, 0, 0, 1, 1, bound));
    GLint framebuffer = 0;
    gl->context->functions()->glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    renderer->setRenderTarget(nullptr);
    renderer->setDefaultFramebuffer(static_cast<unsigned>(framebuffer));
    renderer->setPixelRatio(2.0f);
    renderer->setSize(kSize / 2, kSize / 2);
    renderer->autoClear = false;
    renderer->setClearColor(Color{1, 0, 0, 1});
    renderer->clear();
    // Right half: a scissored clear to green and a scene drawn into that viewport only.
    renderer->setViewport(kSize / 4, 0, kSize / 4, kSize / 2);
    renderer->setScissor(kSize / 4, 0, kSize / 4, kSize / 2);
    renderer->setScissorTest(true);
    renderer->setClearColor(Color{0, 1, 0, 1});
    renderer->clear();
    root->add(
        std::make_shared<Mesh>(makeRect(-0.5f, -1, 0.5f, 1), basicMaterial(Color{0, 0, 1, 1})));
    render();
    std::array<std::uint8_t, 4 * kSize> row{};
    ASSERT_TRUE(renderer->readRenderTargetPixels(canvas, 0, kSize / 2, kSize, 1, row));
    const auto at = [&](int x) {
        return Rgba{row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]};
    };
    EXPECT_EQ(at(10), kSceneGlStateRed);
    EXPECT_EQ(at(kSize / 2 + 2), kSceneGlStateGreen);
    EXPECT_EQ(at(kSize * 3 / 4), kSceneGlStateBlue);
    EXPECT_EQ(renderer->drawingBufferSize(), (std::array<int, 2>{kSize, kSize}));
}

TEST_F(SceneGlState, ViewportsAndScissorsApplyToARenderTargetAtThePixelRatio)
{
    SCENE_GL_REQUIRE();
    // A target of 64 device pixels seen as 32 logical ones, drawn as two clients side by side.
    renderer->setPixelRatio(2.0f);
    renderer->setRenderTarget(target.get());
    renderer->autoClear = false;
    renderer->setScissorTest(true);
    renderer->clear();
    root->add(std::make_shared<Mesh>(makeRect(-1, -1, 1, 1), basicMaterial(Color{1, 0, 0, 1})));
    auto right = std::make_shared<Scene>();
    right->add(std::make_shared<Mesh>(makeRect(-1, -1, 1, 1), basicMaterial(Color{0, 0, 1, 1})));
    renderer->setViewport(0, 0, 16, 32);
    renderer->setScissor(0, 0, 16, 32);
    renderer->render(*root, *camera);
    renderer->setViewport(16, 0, 16, 32);
    renderer->setScissor(16, 8, 16, 16);
    renderer->render(*right, *camera);
    EXPECT_EQ(probe(-0.5f, 0), kSceneGlStateRed);
    EXPECT_EQ(probe(0.5f, 0), kSceneGlStateBlue);
    EXPECT_EQ(probe(0.5f, 0.8f), kSceneGlStateClear) << "outside the second client's scissor";

    // Resizing the target makes it whole again.
    target->setSize(32, 32);
    renderer->setScissorTest(false);
    renderer->setClearColor(Color{0, 1, 0, 1});
    renderer->clear();
    std::array<std::uint8_t, 4> corner{};
    ASSERT_TRUE(renderer->readRenderTargetPixels(*target, 31, 31, 1, 1, corner));
    EXPECT_EQ(corner[1], 255);
}

TEST_F(SceneGlState, FloatRenderTargetsReadBackExactValues)
{
    SCENE_GL_REQUIRE();
    struct Case
    {
        const char *name;
        TextureDataType type;
        std::array<float, 4> value;
    };
    // Half floats hold these values exactly; 32-bit floats hold any float.
    const Case cases[] = {
        {"32-bit float", TextureDataType::Float, {1.5f, -2.25f, 123456.789f, 0.1f}},
        {"half float", TextureDataType::HalfFloat, {1.5f, -2.25f, 1024.0f, 0.125f}},
    };
    auto material = std::make_shared<ShaderMaterial>();
    material->vertexShader = R"(
        void main() { gl_Position = projectionMatrix * modelViewMatrix * vec4(position, 1.0); })";
    material->fragmentShader = R"(
        uniform vec4 uValue;
        void main() { gl_FragColor = uValue; })";
    root->add(std::make_shared<Mesh>(makeRect(-1, -1, 1, 1), material));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RenderTarget floatTarget(4, 4, c.type, true);
        material->uniforms["uValue"] = Vec4(c.value[0], c.value[1], c.value[2], c.value[3]);
        renderer->setRenderTarget(&floatTarget);
        render();
        std::array<float, 4 * 4> texels{};
        ASSERT_TRUE(renderer->readRenderTargetPixels(floatTarget, 1, 1, 2, 2, texels));
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(texels[i * 4 + 0], c.value[0]);
            EXPECT_EQ(texels[i * 4 + 1], c.value[1]);
            EXPECT_EQ(texels[i * 4 + 2], c.value[2]);
            EXPECT_EQ(texels[i * 4 + 3], c.value[3]);
        }
        std::array<float, 4> tooSmall{};
        EXPECT_FALSE(renderer->readRenderTargetPixels(floatTarget, 0, 0, 2, 2, tooSmall));
        std::array<float, 16> outside{};
        EXPECT_FALSE(renderer->readRenderTargetPixels(floatTarget, 3, 3, 2, 2, outside));
    }
}

TEST_F(SceneGlState, FloatAndHalfFloatDataTexturesSampleExactly)
{
    SCENE_GL_REQUIRE();
    const std::array<float, 4> floats{0.25f, -3.5f, 4096.5f, 1.0f};
    const std::array<std::uint16_t, 4> halves{floatToHalf(0.5f), floatToHalf(-1.0f),
                                              floatToHalf(2048.0f), floatToHalf(1.0f)};
    struct Case
    {
        const char *name;
        std::shared_ptr<Texture> texture;
        std::array<float, 4> expected;
    };
    const Case cases[] = {
        {"float", Texture::fromFloats(floats, 1, 1, TextureFormat::RGBA), floats},
        {"half float",
         Texture::fromHalfFloats(halves, 1, 1, TextureFormat::RGBA),
         {0.5f, -1.0f, 2048.0f, 1.0f}},
    };
    auto material = std::make_shared<ShaderMaterial>();
    material->vertexShader = R"(
        void main() { gl_Position = projectionMatrix * modelViewMatrix * vec4(position, 1.0); })";
    material->fragmentShader = R"(
        uniform sampler2D uData;
        void main() { gl_FragColor = texture2D(uData, vec2(0.5)); })";
    root->add(std::make_shared<Mesh>(makeRect(-1, -1, 1, 1), material));
    RenderTarget floatTarget(2, 2, TextureDataType::Float, true);
    renderer->setRenderTarget(&floatTarget);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.texture);
        material->uniforms["uData"] = c.texture;
        render();
        std::array<float, 4> texel{};
        ASSERT_TRUE(renderer->readRenderTargetPixels(floatTarget, 0, 0, 1, 1, texel));
        EXPECT_EQ(texel, c.expected);
    }
}

TEST_F(SceneGlState, ARenderTargetTextureFeedsALaterPass)
{
    SCENE_GL_REQUIRE();
    RenderTarget first(8, 8);
    auto sceneA = std::make_shared<Scene>();
    sceneA->background = Color{0, 1, 0, 1};
    renderer->setRenderTarget(&first);
    renderer->render(*sceneA, *camera);

    auto material = std::make_shared<MeshBasicMaterial>();
    material->map = first.texture();
    auto quad = std::make_shared<Mesh>(makeRect(-1, -1, 1, 1), material);
    const std::array<float, 8> uvs{0, 0, 1, 0, 1, 1, 0, 1};
    quad->geometry->setAttribute("uv", BufferAttribute::fromFloats(uvs, 2));
    root->add(quad);
    renderer->setRenderTarget(target.get());
    render();
    EXPECT_EQ(probe(0, 0), kSceneGlStateGreen);
}

} // namespace
} // namespace scene::gltest
