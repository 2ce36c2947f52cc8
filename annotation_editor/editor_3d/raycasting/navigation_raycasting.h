#pragma once

#include "scene/math/scene_math.h"

#include <QPointF>

#include <optional>

namespace annotation_editor {

class EditorRaycaster;

// Which scene point lies under a screen position, for anchoring camera navigation.
class NavigationRaycasting
{
public:
    virtual ~NavigationRaycasting() = default;
    [[nodiscard]] virtual std::optional<scene::Vec3> raycast(EditorRaycaster &raycaster,
                                                             const QPointF &screenPosition) = 0;
};

// The hit on the horizontal plane at height z.
class XYPlaneNavigationRaycasting final : public NavigationRaycasting
{
public:
    explicit XYPlaneNavigationRaycasting(float z) : m_z(z) {}
    [[nodiscard]] std::optional<scene::Vec3> raycast(EditorRaycaster &raycaster,
                                                     const QPointF &screenPosition) override;

private:
    float m_z;
};

// For content that asks for no navigation ray casting.
class NoNavigationRaycasting final : public NavigationRaycasting
{
public:
    [[nodiscard]] std::optional<scene::Vec3> raycast(EditorRaycaster &, const QPointF &) override
    {
        return std::nullopt;
    }
};

} // namespace annotation_editor
