#include "scene/tests_gl/scene_gl_fixture.h"

#include "scene/materials/mesh_basic_material.h"
#include "scene/materials/points_material.h"
#include "scene/objects/dispose_subtree.h"
#include "scene/objects/mesh.h"
#include "scene/objects/points.h"

namespace scene::gltest {
namespace {

using SceneGlUpload = SceneGlTest;

TEST_F(SceneGlUpload, UploadsOnlyAttributesWhoseVersionChanged)
{
    SCENE_GL_REQUIRE();
    auto geometry = geometryFromPositions({-0.5f, 0, 0, 0.5f, 0, 0});
    const std::array<float, 6> colors{1, 0, 0, 1, 0, 0};
    geometry->setAttribute("color", BufferAttribute::fromFloats(colors, 3));
    auto material = std::make_shared<PointsMaterial>();
    material->vertexColors = true;
    material->size = 6;
    material->sizeAttenuation = false;
    root->add(std::make_shared<Points>(geometry, material));
    render();
    const auto uploadsAfterFirst = renderer->info().bufferUploads;
    EXPECT_EQ(uploadsAfterFirst, 2u);

    render();
    EXPECT_EQ(renderer->info().bufferUploads, uploadsAfterFirst) << "nothing changed";

    BufferAttribute *color = geometry->attribute("color");
    color->setVec3(1, Vec3(0, 0, 1));
    color->markChanged();
    const auto bytesBefore = renderer->info().bufferUploadBytes;
    render();
    EXPECT_EQ(renderer->info().bufferUploads, uploadsAfterFirst + 1);
    EXPECT_EQ(renderer->info().bufferUploadBytes - bytesBefore, color->byteSize());
    EXPECT_EQ(probe(0.5f, 0), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(probe(-0.5f, 0), (Rgba{255, 0, 0, 255}));
}

TEST_F(SceneGlUpload, AResizedOrReplacedAttributeIsUsedAtOnce)
{
    SCENE_GL_REQUIRE();
    auto geometry = geometryFromPositions({-0.5f, 0, 0});
    auto material = std::make_shared<PointsMaterial>();
    material->size = 6;
    material->sizeAttenuation = false;
    root->add(std::make_shared<Points>(geometry, material));
    render();
    EXPECT_EQ(probe(0.5f, 0), (Rgba{0, 0, 0, 0}));

    BufferAttribute *position = geometry->attribute("position");
    position->resize(2);
    position->setVec3(1, Vec3(0.5f, 0, 0));
    render();
    EXPECT_EQ(probe(0.5f, 0), (Rgba{255, 255, 255, 255}));

    geometry->setAttribute("position",
                           BufferAttribute::fromFloats(std::vector<float>{0, 0.5f, 0}, 3));
    render();
    EXPECT_EQ(probe(0.5f, 0), (Rgba{0, 0, 0, 0}));
    EXPECT_EQ(probe(0, 0.5f), (Rgba{255, 255, 255, 255}));
}

TEST_F(SceneGlUpload, DisposedResourcesAreFreedAndUploadedAgainOnUse)
{
    SCENE_GL_REQUIRE();
    auto mesh =
        std::make_shared<Mesh>(makeRect(-1, -1, 1, 1), std::make_shared<MeshBasicMaterial>());
    root->add(mesh);
    render();
    EXPECT_EQ(renderer->info().liveBuffers, 2u);
    mesh->geometry->attribute("position")->dispose();
    mesh->geometry->index()->dispose();
    root->remove(mesh.get());
    render();
    EXPECT_EQ(renderer->info().liveBuffers, 0u);

    root->add(mesh);
    render();
    EXPECT_EQ(renderer->info().liveBuffers, 2u);
    EXPECT_EQ(probe(0, 0), (Rgba{255, 255, 255, 255}));

    // Disposing the whole tree frees buffers and textures and keeps the objects drawable.
    auto textured = std::make_shared<MeshBasicMaterial>();
    const std::array<std::uint8_t, 4> texel{0, 255, 0, 255};
    textured->map = Texture::fromBytes(texel, 1, 1, TextureFormat::RGBA);
    mesh->material = textured;
    const std::array<float, 8> uvs{0, 0, 1, 0, 1, 1, 0, 1};
    mesh->geometry->setAttribute("uv", BufferAttribute::fromFloats(uvs, 2));
    render();
    EXPECT_EQ(renderer->info().liveTextures, 1u);
    disposeSubtree(*root);
    root->remove(mesh.get());
    render();
    EXPECT_EQ(renderer->info().liveBuffers, 0u);
    EXPECT_EQ(renderer->info().liveTextures, 0u);
    root->add(mesh);
    render();
    EXPECT_EQ(probe(0, 0), (Rgba{0, 255, 0, 255}));

    // Dropping the last reference disposes too.
    root->clear();
    mesh.reset();
    render();
    EXPECT_EQ(renderer->info().liveBuffers, 0u);
}

} // namespace
} // namespace scene::gltest
