#include "scene/core/geometry_builders.h"
#include "scene/core/render_target.h"
#include "scene/core/texture.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <span>
#include <vector>

namespace scene {
namespace {

TEST(SceneGeometry, AttributesReadAndWriteEveryComponentType)
{
    struct Case
    {
        const char *name;
        AttributeType type;
        bool normalized;
        float written;
        float readBack;
    };
    const Case cases[] = {
        {"float", AttributeType::Float32, false, 1.25f, 1.25f},
        {"half", AttributeType::HalfFloat, false, 1.25f, 1.25f},
        {"byte", AttributeType::UInt8, false, 200.0f, 200.0f},
        {"byte clamps", AttributeType::UInt8, false, 300.0f, 255.0f},
        {"normalized byte", AttributeType::UInt8, true, 0.5f, 128.0f / 255.0f},
        {"normalized signed short", AttributeType::Int16, true, -1.0f, -1.0f},
        {"unsigned int", AttributeType::UInt32, false, 70000.0f, 70000.0f},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        BufferAttribute attribute(c.type, 2, 3, c.normalized);
        EXPECT_EQ(attribute.byteSize(), 6 * attributeTypeSize(c.type));
        attribute.setComponent(2, 1, c.written);
        EXPECT_NEAR(attribute.component(2, 1), c.readBack, 1e-6f);
        EXPECT_EQ(attribute.component(0, 0), 0.0f);
    }
}

TEST(SceneGeometry, VersionsCountChangesAndResizeKeepsLeadingItems)
{
    const std::array<float, 6> values{1, 2, 3, 4, 5, 6};
    auto attribute = BufferAttribute::fromFloats(values, 3);
    EXPECT_EQ(attribute->count(), 2u);
    const auto version = attribute->version();
    attribute->markChanged();
    EXPECT_EQ(attribute->version(), version + 1);
    attribute->resize(3);
    EXPECT_EQ(attribute->version(), version + 2);
    EXPECT_EQ(attribute->vec3(1), Vec3(4, 5, 6));
    EXPECT_EQ(attribute->vec3(2), Vec3(0, 0, 0));

    BufferGeometry geometry;
    const auto layout = geometry.layoutVersion();
    geometry.setAttribute("position", attribute);
    geometry.setAttribute("position", attribute);
    geometry.deleteAttribute("missing");
    EXPECT_EQ(geometry.layoutVersion(), layout + 2) << "contents changes leave the layout alone";
    EXPECT_EQ(geometry.attributes().size(), 1u);
}

TEST(SceneGeometry, WrappedAttributesShareTheOwnersMemoryUntilResized)
{
    auto owner = std::make_shared<std::vector<std::uint16_t>>(std::vector<std::uint16_t>{1, 2, 3});
    const auto ownerBytes = [](const std::shared_ptr<std::vector<std::uint16_t>> &array) {
        return std::span<std::byte>(reinterpret_cast<std::byte *>(array->data()),
                                    array->size() * sizeof(std::uint16_t));
    };
    auto wrapped = BufferAttribute::wrap(AttributeType::UInt16, 1, owner, ownerBytes(owner));
    EXPECT_EQ(wrapped->count(), 3u);
    EXPECT_TRUE(wrapped->wrapsOutsideMemory());
    (*owner)[1] = 9;
    EXPECT_EQ(wrapped->component(1, 0), 9.0f) << "no copy was made";

    const BufferAttribute copy = *wrapped;
    EXPECT_EQ(copy.bytes().data(), wrapped->bytes().data());

    auto other = std::make_shared<std::vector<std::uint16_t>>(std::vector<std::uint16_t>{5, 6});
    const auto version = wrapped->version();
    wrapped->rewrap(other, ownerBytes(other));
    EXPECT_EQ(wrapped->count(), 2u);
    EXPECT_GT(wrapped->version(), version);

    wrapped->resize(3);
    EXPECT_FALSE(wrapped->wrapsOutsideMemory());
    EXPECT_EQ(wrapped->component(1, 0), 6.0f);
    wrapped->setComponent(0, 0, 1);
    EXPECT_EQ((*other)[0], 5) << "a resized attribute owns a copy";

    BufferAttribute owned(AttributeType::UInt8, 1, 2);
    const BufferAttribute ownedCopy = owned;
    EXPECT_NE(ownedCopy.bytes().data(), owned.bytes().data());
}

TEST(SceneGeometry, IndexWidthFollowsTheLargestIndex)
{
    const std::array<std::uint32_t, 3> small{0, 1, 65534};
    const std::array<std::uint32_t, 3> large{0, 1, 65535};
    EXPECT_EQ(BufferAttribute::makeIndex(small)->type(), AttributeType::UInt16);
    const auto wide = BufferAttribute::makeIndex(large);
    EXPECT_EQ(wide->type(), AttributeType::UInt32);
    EXPECT_EQ(wide->indexAt(2), 65535u);
}

TEST(SceneGeometry, BoundsSkipNonFinitePositionsAndDecodeHalfFloats)
{
    BufferGeometry geometry;
    const std::array<std::uint16_t, 9> codes{floatToHalf(-1),
                                             floatToHalf(0),
                                             floatToHalf(0),
                                             floatToHalf(3),
                                             floatToHalf(2),
                                             floatToHalf(0),
                                             0x7e00 /* NaN */,
                                             0,
                                             0};
    geometry.setAttribute("position", BufferAttribute::fromHalfFloats(codes, 3));
    const Box3 &box = geometry.boundingBox();
    EXPECT_EQ(box.min, Vec3(-1, 0, 0));
    EXPECT_EQ(box.max, Vec3(3, 2, 0));
    EXPECT_EQ(geometry.boundingSphere().center, Vec3(1, 1, 0));
    EXPECT_NEAR(geometry.boundingSphere().radius, std::sqrt(5.0f), 1e-5f);

    BufferGeometry empty;
    EXPECT_TRUE(empty.boundingBox().isEmpty());
    EXPECT_TRUE(empty.boundingSphere().isEmpty());
}

TEST(SceneGeometry, DrawRangeIsClampedToTheData)
{
    auto geometry = makePlaneGeometry(1, 1);
    EXPECT_EQ(geometry->clampedRange(), (std::pair<std::size_t, std::size_t>{0, 6}));
    geometry->setDrawRange(3, 100);
    EXPECT_EQ(geometry->clampedRange(), (std::pair<std::size_t, std::size_t>{3, 6}));
    geometry->setDrawRange(10, 2);
    EXPECT_EQ(geometry->clampedRange(), (std::pair<std::size_t, std::size_t>{6, 6}));
}

TEST(SceneGeometry, BuiltShapesAreWoundOutwardAndSized)
{
    struct Case
    {
        const char *name;
        std::shared_ptr<BufferGeometry> geometry;
        Vec3 max;
    };
    const Case cases[] = {
        {"box", makeBoxGeometry(2, 4, 6), Vec3(1, 2, 3)},
        {"plane", makePlaneGeometry(2, 4), Vec3(1, 2, 0)},
        {"sphere", makeSphereGeometry(0.2f, 32, 16), Vec3(0.2f, 0.2f, 0.2f)},
        {"pyramid", makeConeGeometry(0.1f, 0.3f, 4), Vec3(0.1f, 0.15f, 0.1f)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(c.geometry->boundingBox().max.isApprox(c.max, 1e-5f));
        const BufferAttribute &position = *c.geometry->attribute("position");
        const BufferAttribute &index = *c.geometry->index();
        const Vec3 centre = c.geometry->boundingBox().center();
        for (std::size_t t = 0; t < index.count() / 3; ++t) {
            const Vec3 a = position.vec3(index.indexAt(t * 3));
            const Vec3 b = position.vec3(index.indexAt(t * 3 + 1));
            const Vec3 d = position.vec3(index.indexAt(t * 3 + 2));
            const Vec3 faceNormal = (b - a).cross(d - a);
            ASSERT_GT(faceNormal.norm(), 0.0f) << "degenerate triangle " << t;
            // Convex shapes: every face looks away from the centre (the plane towards +Z).
            const Vec3 outward = c.max.z() == 0 ? Vec3(0, 0, 1) : Vec3((a + b + d) / 3 - centre);
            EXPECT_GT(faceNormal.dot(outward), 0.0f) << "triangle " << t;
        }
    }
}

TEST(SceneGeometry, TexturesRejectDataOfTheWrongSize)
{
    const std::array<float, 8> two{0, 0, 0, 0, 1, 1, 1, 1};
    EXPECT_TRUE(Texture::fromFloats(two, 2, 1, TextureFormat::RGBA));
    EXPECT_FALSE(Texture::fromFloats(two, 2, 2, TextureFormat::RGBA));
    EXPECT_FALSE(Texture::fromFloats(two, 0, 1, TextureFormat::RGBA));
    EXPECT_FALSE(Texture::fromCompressed({}, 0x9274));
    const auto texture = Texture::fromFloats(two, 2, 1, TextureFormat::RGBA);
    EXPECT_EQ(texture->minFilter, TextureFilter::Nearest) << "float data samples exactly";

    RenderTarget target(0, -5, TextureDataType::Float);
    EXPECT_EQ(target.width(), 1);
    EXPECT_EQ(target.texture()->renderTargetId(), target.id());
    const auto version = target.version();
    target.setSize(1, 1);
    EXPECT_EQ(target.version(), version);
    target.setSize(8, 4);
    EXPECT_EQ(target.texture()->width(), 8);
    EXPECT_GT(target.version(), version);
}

TEST(SceneGeometry, ImagesBecomeBottomUpRgbaTextures)
{
    QImage image(1, 2, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(255, 0, 0));
    image.setPixel(0, 1, qRgb(0, 0, 255));
    const auto texture = Texture::fromImage(image);
    ASSERT_TRUE(texture);
    const auto bytes = texture->data();
    EXPECT_EQ(std::to_integer<int>(bytes[2]), 255) << "first row is the image's bottom: blue";
    EXPECT_EQ(std::to_integer<int>(bytes[4]), 255) << "then red";
    EXPECT_EQ(std::to_integer<int>(bytes[7]), 255) << "opaque";
    EXPECT_FALSE(Texture::fromImage(QImage()));
}

TEST(SceneGeometry, DisposalReachesEveryAttachedQueueOnce)
{
    auto queue = std::make_shared<DisposalQueue>();
    {
        BufferGeometry geometry;
        geometry.attachDisposalQueue(queue);
        geometry.attachDisposalQueue(queue);
        geometry.dispose();
        EXPECT_EQ(queue->ids.size(), 1u);
        // Not attached any more: destruction adds nothing.
    }
    EXPECT_EQ(queue->ids.size(), 1u);
    {
        Texture texture;
        texture.attachDisposalQueue(queue);
    }
    EXPECT_EQ(queue->ids.size(), 2u) << "destruction disposes";
}

} // namespace
} // namespace scene
