#include "scene/tests_gl/scene_gl_fixture.h"

#include "scene/materials/line_basic_material.h"
#include "scene/materials/mesh_basic_material.h"
#include "scene/materials/points_material.h"
#include "scene/materials/shader_material.h"
#include "scene/objects/instanced_mesh.h"
#include "scene/objects/line.h"
#include "scene/objects/points.h"

namespace scene::gltest {
namespace {

constexpr Rgba kSceneGlDrawClear{0, 0, 0, 0};
constexpr Rgba kSceneGlDrawRed{255, 0, 0, 255};
constexpr Rgba kSceneGlDrawGreen{0, 255, 0, 255};
constexpr Rgba kSceneGlDrawBlue{0, 0, 255, 255};
constexpr Rgba kWhite{255, 255, 255, 255};

using SceneGlDraw = SceneGlTest;

TEST_F(SceneGlDraw, DrawsPointsWithPerVertexColours)
{
    SCENE_GL_REQUIRE();
    auto geometry = geometryFromPositions({-0.5f, 0.5f, 0, 0.5f, -0.5f, 0});
    const std::array<float, 6> colors{1, 0, 0, 0, 0, 1};
    geometry->setAttribute("color", BufferAttribute::fromFloats(colors, 3));
    auto material = std::make_shared<PointsMaterial>();
    material->vertexColors = true;
    material->size = 6;
    material->sizeAttenuation = false;
    root->add(std::make_shared<Points>(geometry, material));
    render();
    EXPECT_EQ(probe(-0.5f, 0.5f), kSceneGlDrawRed);
    EXPECT_EQ(probe(0.5f, -0.5f), kSceneGlDrawBlue);
    EXPECT_EQ(probe(0.0f, 0.0f), kSceneGlDrawClear);
    EXPECT_EQ(renderer->info().drawCalls, 1u);
}

TEST_F(SceneGlDraw, DrawsHalfFloatPositionsAndHonoursTheDrawRange)
{
    SCENE_GL_REQUIRE();
    const std::array<std::uint16_t, 9> codes{floatToHalf(-0.5f), floatToHalf(0.5f),  0,
                                             floatToHalf(0.5f),  floatToHalf(0.5f),  0,
                                             floatToHalf(0.5f),  floatToHalf(-0.5f), 0};
    auto geometry = std::make_shared<BufferGeometry>();
    geometry->setAttribute("position", BufferAttribute::fromHalfFloats(codes, 3));
    geometry->setDrawRange(1, 1);
    auto material = std::make_shared<PointsMaterial>();
    material->size = 6;
    material->sizeAttenuation = false;
    root->add(std::make_shared<Points>(geometry, material));
    render();
    EXPECT_EQ(probe(-0.5f, 0.5f), kSceneGlDrawClear);
    EXPECT_EQ(probe(0.5f, 0.5f), kWhite);
    EXPECT_EQ(probe(0.5f, -0.5f), kSceneGlDrawClear);
}

TEST_F(SceneGlDraw, DrawsLineStripsSegmentsAndLoops)
{
    SCENE_GL_REQUIRE();
    auto red = std::make_shared<LineBasicMaterial>();
    red->color = Color{1, 0, 0, 1};
    auto green = std::make_shared<LineBasicMaterial>();
    green->color = Color{0, 1, 0, 1};
    // A horizontal strip through y = 0.5 and two segments, of which only the first is drawn
    // vertically through x = -0.5.
    root->add(std::make_shared<Line>(geometryFromPositions({-1, 0.51f, 0, 1, 0.51f, 0}), red));
    root->add(std::make_shared<LineSegments>(
        geometryFromPositions({-0.49f, -1, 0, -0.49f, 0.2f, 0, 0.49f, -1, 0}), green));
    render();
    EXPECT_EQ(probe(0.0f, 0.51f), kSceneGlDrawRed);
    EXPECT_EQ(probe(0.8f, 0.51f), kSceneGlDrawRed);
    EXPECT_EQ(probe(-0.49f, -0.5f), kSceneGlDrawGreen);
    EXPECT_EQ(probe(0.0f, -0.5f), kSceneGlDrawClear);
}

TEST_F(SceneGlDraw, DrawsInstancesWithTheirMatricesColoursAndCount)
{
    SCENE_GL_REQUIRE();
    auto mesh = std::make_shared<InstancedMesh>(makeRect(-0.2f, -0.2f, 0.2f, 0.2f),
                                                basicMaterial(Color{1, 1, 1, 1}), 3);
    const std::array<Color, 3> colors{Color{1, 0, 0, 1}, Color{0, 1, 0, 1}, Color{0, 0, 1, 1}};
    for (int i = 0; i < 3; ++i) {
        mesh->setMatrixAt(
            i, composeMatrix(Vec3(-0.6f + 0.6f * i, 0, 0), Quat::Identity(), Vec3::Ones()));
        mesh->setColorAt(i, colors[i]);
    }
    mesh->markInstancesChanged();
    root->add(mesh);
    render();
    EXPECT_EQ(probe(-0.6f, 0), kSceneGlDrawRed);
    EXPECT_EQ(probe(0.0f, 0), kSceneGlDrawGreen);
    EXPECT_EQ(probe(0.6f, 0), kSceneGlDrawBlue);
    EXPECT_EQ(probe(0.0f, 0.5f), kSceneGlDrawClear);
    EXPECT_EQ(renderer->info().drawCalls, 1u);

    mesh->setCount(2);
    mesh->setMatrixAt(0, composeMatrix(Vec3(0, 0.6f, 0), Quat::Identity(), Vec3::Ones()));
    mesh->markInstancesChanged();
    render();
    EXPECT_EQ(probe(-0.6f, 0), kSceneGlDrawClear);
    EXPECT_EQ(probe(0.0f, 0.6f), kSceneGlDrawRed);
    EXPECT_EQ(probe(0.6f, 0), kSceneGlDrawClear);
}

TEST_F(SceneGlDraw, DrawsAWireframeInstancedBoxAsEdgesOnly)
{
    SCENE_GL_REQUIRE();
    auto material = basicMaterial(Color{1, 1, 1, 1});
    material->wireframe = true;
    auto mesh =
        std::make_shared<InstancedMesh>(makeRect(-0.49f, -0.49f, 0.49f, 0.49f), material, 1);
    root->add(mesh);
    render();
    EXPECT_EQ(probe(0.2f, -0.2f), kSceneGlDrawClear) << "inside of the face stays empty";
    EXPECT_EQ(probe(-0.49f, 0.0f), kWhite) << "left edge";
    EXPECT_EQ(probe(0.1f, 0.1f), kWhite) << "the diagonal shared by the two triangles";
}

TEST_F(SceneGlDraw, ShaderMaterialTakesItsUniformsAndTextures)
{
    SCENE_GL_REQUIRE();
    auto material = std::make_shared<ShaderMaterial>();
    material->vertexShader = R"(
        void main() { gl_Position = projectionMatrix * modelViewMatrix * vec4(position, 1.0); })";
    material->fragmentShader = R"(
        uniform vec4 uColor;
        uniform float uScale;
        uniform sampler2D uTexture;
        void main() { gl_FragColor = vec4(uColor.rgb * uScale, 1.0) + texture2D(uTexture, vec2(0.5)); })";
    const std::array<std::uint8_t, 4> texel{0, 0, 255, 0};
    material->uniforms["uColor"] = Vec4(1, 0.5f, 0, 1);
    material->uniforms["uScale"] = 1.0f;
    material->uniforms["uTexture"] = Texture::fromBytes(texel, 1, 1, TextureFormat::RGBA);
    root->add(std::make_shared<Mesh>(makeRect(-1, -1, 1, 1), material));
    render();
    const Rgba pixel = probe(0, 0);
    EXPECT_EQ(pixel[0], 255);
    EXPECT_NEAR(pixel[1], 128, 1);
    EXPECT_EQ(pixel[2], 255);

    material->uniforms["uScale"] = 0.0f;
    render();
    EXPECT_EQ(probe(0, 0), kSceneGlDrawBlue);
}

TEST_F(SceneGlDraw, TexturesUsedForTheFirstTimeTogetherKeepTheirOwnUnits)
{
    // Every texture here is uploaded during the draw that first binds it: an upload must not
    // replace the texture an earlier sampler of the same material left on another unit.
    SCENE_GL_REQUIRE();
    const auto texelTexture = [](std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        const std::array<std::uint8_t, 4> texel{r, g, b, 255};
        return Texture::fromBytes(texel, 1, 1, TextureFormat::RGBA);
    };
    auto material = std::make_shared<ShaderMaterial>();
    material->vertexShader = R"(
        void main() { gl_Position = projectionMatrix * modelViewMatrix * vec4(position, 1.0); })";
    material->fragmentShader = R"(
        uniform sampler2D uRed;
        uniform sampler2D uGreen;
        uniform sampler2D uBlues[2];
        void main() {
            gl_FragColor = vec4(texture2D(uRed, vec2(0.5)).r, texture2D(uGreen, vec2(0.5)).g,
                                0.5 * (texture2D(uBlues[0], vec2(0.5)).b
                                       + texture2D(uBlues[1], vec2(0.5)).b), 1.0);
        })";
    material->uniforms["uRed"] = texelTexture(255, 0, 0);
    material->uniforms["uGreen"] = texelTexture(0, 255, 0);
    material->uniforms["uBlues"] =
        std::vector<std::shared_ptr<Texture>>{texelTexture(0, 0, 255), texelTexture(0, 0, 255)};
    root->add(std::make_shared<Mesh>(makeRect(-1, -1, 1, 1), material));
    render();
    EXPECT_TRUE(renderer->lastProgramError().isEmpty())
        << renderer->lastProgramError().toStdString();
    EXPECT_EQ(probe(0, 0), (Rgba{255, 255, 255, 255}));
}

TEST_F(SceneGlDraw, ABrokenShaderIsReportedAndTheRestStillDraws)
{
    SCENE_GL_REQUIRE();
    auto broken = std::make_shared<ShaderMaterial>();
    broken->vertexShader = "void main() { gl_Position = undefinedThing; }";
    broken->fragmentShader = "void main() { gl_FragColor = vec4(1.0); }";
    root->add(std::make_shared<Mesh>(makeRect(-1, -1, 0, 1), broken));
    root->add(std::make_shared<Mesh>(makeRect(0, -1, 1, 1), basicMaterial(Color{0, 1, 0, 1})));
    render();
    EXPECT_FALSE(renderer->lastProgramError().isEmpty());
    EXPECT_EQ(probe(-0.5f, 0), kSceneGlDrawClear);
    EXPECT_EQ(probe(0.5f, 0), kSceneGlDrawGreen);
}

TEST_F(SceneGlDraw, OnBeforeCompileRewritesABuiltInShader)
{
    SCENE_GL_REQUIRE();
    auto plain = std::make_shared<PointsMaterial>();
    plain->size = 6;
    plain->sizeAttenuation = false;
    auto hooked = std::make_shared<PointsMaterial>(*plain);
    hooked->onBeforeCompile = [](ShaderSource &source) {
        source.fragment.replace("fragColor = c;", "fragColor = vec4(tint, 1.0);");
        source.fragment.replace("void main()", "uniform vec3 tint;\nvoid main()");
    };
    hooked->customProgramCacheKey = QStringLiteral("tint");
    hooked->uniforms["tint"] = Vec3(0, 1, 0);
    root->add(std::make_shared<Points>(geometryFromPositions({-0.5f, 0, 0}), plain));
    root->add(std::make_shared<Points>(geometryFromPositions({0.5f, 0, 0}), hooked));
    render();
    EXPECT_EQ(probe(-0.5f, 0), kWhite);
    EXPECT_EQ(probe(0.5f, 0), kSceneGlDrawGreen);
}

TEST_F(SceneGlDraw, DrawsInstancedGeometryWithPerInstanceAttributes)
{
    SCENE_GL_REQUIRE();
    // One small quad, drawn once per instance at the instance's "offset" in the instance's
    // "tint", as splat renderers do.
    auto geometry = makeRect(-0.1f, -0.1f, 0.1f, 0.1f);
    const std::array<float, 9> offsets{-0.5f, 0, 0, 0.5f, 0, 0, 0, 0.5f, 0};
    const std::array<float, 9> tints{1, 0, 0, 0, 0, 1, 0, 1, 0};
    for (const auto &[name, values] : {std::pair{"offset", offsets}, std::pair{"tint", tints}}) {
        auto attribute = BufferAttribute::fromFloats(values, 3);
        attribute->setDivisor(1);
        geometry->setAttribute(name, attribute);
    }
    geometry->setInstanceCount(2);
    auto material = std::make_shared<ShaderMaterial>();
    material->vertexShader = R"(
        attribute vec3 offset;
        attribute vec3 tint;
        varying vec3 vTint;
        void main() {
            vTint = tint;
            gl_Position = projectionMatrix * modelViewMatrix * vec4(position + offset, 1.0);
        })";
    material->fragmentShader = R"(
        varying vec3 vTint;
        void main() { gl_FragColor = vec4(vTint, 1.0); })";
    auto mesh = std::make_shared<Mesh>(geometry, material);
    mesh->frustumCulled = false;
    root->add(mesh);
    render();
    EXPECT_EQ(probe(-0.5f, 0), kSceneGlDrawRed);
    EXPECT_EQ(probe(0.5f, 0), kSceneGlDrawBlue);
    EXPECT_EQ(probe(0, 0.5f), kSceneGlDrawClear) << "third instance beyond the instance count";
    EXPECT_EQ(probe(0, 0), kSceneGlDrawClear);
}

TEST_F(SceneGlDraw, DrawsThirtyTwoBitIndices)
{
    SCENE_GL_REQUIRE();
    // 70,000 vertices; the triangle drawn uses the last three, beyond 16-bit reach.
    std::vector<float> positions(70000 * 3, 5.0f);
    const std::array<float, 9> triangle{-1, -1, 0, 1, -1, 0, 0, 1, 0};
    std::copy(triangle.begin(), triangle.end(), positions.end() - 9);
    auto geometry = geometryFromPositions(std::move(positions));
    const std::array<std::uint32_t, 3> indices{69997, 69998, 69999};
    geometry->setIndex(BufferAttribute::makeIndex(indices));
    EXPECT_EQ(geometry->index()->type(), AttributeType::UInt32);
    root->add(std::make_shared<Mesh>(geometry, basicMaterial(Color{1, 0, 0, 1})));
    render();
    EXPECT_EQ(probe(0, -0.5f), kSceneGlDrawRed);
}

} // namespace
} // namespace scene::gltest
