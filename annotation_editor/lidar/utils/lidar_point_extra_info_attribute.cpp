#include "annotation_editor/lidar/utils/lidar_point_extra_info_attribute.h"

#include "scene/core/buffer_attribute.h"
#include "scene/core/buffer_geometry.h"

namespace annotation_editor {

std::shared_ptr<scene::BufferAttribute> LidarPointExtraInfoAttribute::create(std::size_t pointCount)
{
    return std::make_shared<scene::BufferAttribute>(scene::AttributeType::UInt8, 1, pointCount);
}

scene::BufferAttribute *LidarPointExtraInfoAttribute::get(const scene::BufferGeometry &geometry)
{
    return geometry.attribute(kName);
}

void LidarPointExtraInfoAttribute::setToGeometry(scene::BufferGeometry &geometry,
                                                 std::shared_ptr<scene::BufferAttribute> attribute)
{
    geometry.setAttribute(kName, std::move(attribute));
}

bool LidarPointExtraInfoAttribute::isPointVisible(const scene::BufferAttribute &attribute,
                                                  std::size_t pointIndex)
{
    const auto bytes = attribute.values<std::uint8_t>();
    return pointIndex < bytes.size() && (bytes[pointIndex] & kInvisibleBit) == 0;
}

} // namespace annotation_editor
