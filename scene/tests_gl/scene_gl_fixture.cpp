#include "scene/tests_gl/scene_gl_fixture.h"

#include <cmath>

namespace scene::gltest {

void SceneGlTest::SetUp()
{
    gl = testing_support::makeCurrentGlContext();
    if (!gl)
        return;
    renderer = std::make_unique<GlRenderer>();
    renderer->setClearColor(Color{0, 0, 0, 0});
    root = std::make_shared<Scene>();
    camera = std::make_shared<OrthographicCamera>(-1, 1, 1, -1, 0.1f, 100.0f);
    camera->setPosition(0, 0, 10);
    target =
        std::make_unique<RenderTarget>(kSize, kSize, TextureDataType::UnsignedByte, true, true);
    renderer->setRenderTarget(target.get());
}

void SceneGlTest::TearDown()
{
    if (renderer)
        renderer->release();
    renderer.reset();
    target.reset();
}

Rgba SceneGlTest::probe(float x, float y)
{
    const int px = std::clamp(static_cast<int>(std::floor((x + 1) / 2 * kSize)), 0, kSize - 1);
    const int py = std::clamp(static_cast<int>(std::floor((y + 1) / 2 * kSize)), 0, kSize - 1);
    std::array<std::uint8_t, 4> texel{};
    EXPECT_TRUE(renderer->readRenderTargetPixels(*target, px, py, 1, 1, texel));
    return {texel[0], texel[1], texel[2], texel[3]};
}

std::shared_ptr<BufferGeometry> geometryFromPositions(std::vector<float> positions)
{
    auto geometry = std::make_shared<BufferGeometry>();
    geometry->setAttribute("position", BufferAttribute::fromFloats(positions, 3));
    return geometry;
}

std::shared_ptr<BufferGeometry> makeRect(float x0, float y0, float x1, float y1, float z)
{
    auto geometry = geometryFromPositions({x0, y0, z, x1, y0, z, x1, y1, z, x0, y1, z});
    const std::array<std::uint32_t, 6> indices{0, 1, 2, 0, 2, 3};
    geometry->setIndex(BufferAttribute::makeIndex(indices));
    return geometry;
}

} // namespace scene::gltest
