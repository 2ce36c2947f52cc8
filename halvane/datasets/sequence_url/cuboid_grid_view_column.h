#pragma once

#include <QString>

#include <optional>

namespace halvane {

// The columns of the cuboid grid.
enum class CuboidGridViewColumn { cameraViews, projections, classifications };

[[nodiscard]] QString cuboidGridViewColumnName(CuboidGridViewColumn column);
// The column whose name equals `name` exactly.
[[nodiscard]] std::optional<CuboidGridViewColumn> cuboidGridViewColumnFromName(const QString &name);

} // namespace halvane
