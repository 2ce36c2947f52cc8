#include "scene/core/buffer_geometry.h"

#include <algorithm>
#include <cmath>

namespace scene {

void BufferGeometry::setAttribute(const std::string &name,
                                  std::shared_ptr<BufferAttribute> attribute)
{
    ++m_layoutVersion;
    if (name == "position") {
        m_boundingBox.reset();
        m_boundingSphere.reset();
    }
    for (auto &[existing, value] : m_attributes) {
        if (existing == name) {
            value = std::move(attribute);
            return;
        }
    }
    m_attributes.emplace_back(name, std::move(attribute));
}

void BufferGeometry::deleteAttribute(const std::string &name)
{
    const auto it = std::find_if(m_attributes.begin(), m_attributes.end(),
                                 [&](const auto &entry) { return entry.first == name; });
    if (it != m_attributes.end()) {
        m_attributes.erase(it);
        ++m_layoutVersion;
    }
}

BufferAttribute *BufferGeometry::attribute(const std::string &name) const
{
    for (const auto &[existing, value] : m_attributes) {
        if (existing == name)
            return value.get();
    }
    return nullptr;
}

void BufferGeometry::setIndex(std::shared_ptr<BufferAttribute> index)
{
    m_index = std::move(index);
    ++m_layoutVersion;
}

const Box3 &BufferGeometry::boundingBox()
{
    if (!m_boundingBox)
        computeBounds();
    return *m_boundingBox;
}

const Sphere &BufferGeometry::boundingSphere()
{
    if (!m_boundingSphere)
        computeBounds();
    return *m_boundingSphere;
}

void BufferGeometry::computeBounds()
{
    Box3 box;
    Sphere sphere;
    const BufferAttribute *position = attribute("position");
    if (position && position->count() > 0) {
        const std::size_t count = position->count();
        for (std::size_t i = 0; i < count; ++i) {
            const Vec3 p = position->vec3(i);
            if (p.allFinite())
                box.expandByPoint(p);
        }
        if (!box.isEmpty()) {
            sphere.center = box.center();
            float maxSquared = 0.0f;
            for (std::size_t i = 0; i < count; ++i) {
                const Vec3 p = position->vec3(i);
                if (p.allFinite())
                    maxSquared = std::max(maxSquared, (p - sphere.center).squaredNorm());
            }
            sphere.radius = std::sqrt(maxSquared);
        }
    }
    m_boundingBox = box;
    m_boundingSphere = sphere;
}

std::pair<std::size_t, std::size_t> BufferGeometry::clampedRange() const
{
    std::size_t available = 0;
    if (m_index) {
        available = m_index->count();
    } else if (const BufferAttribute *position = attribute("position")) {
        available = position->count();
    } else {
        for (const auto &[name, value] : m_attributes) {
            if (value->divisor() == 0) {
                available = value->count();
                break;
            }
        }
    }
    const std::size_t first = std::min(m_drawRange.start, available);
    const std::size_t remaining = available - first;
    return {first, first + std::min(m_drawRange.count, remaining)};
}

} // namespace scene
