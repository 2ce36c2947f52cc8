#pragma once

#include <QString>

#include <optional>

namespace halvane {

// How the sequence editor arranges its views: free windows or the cuboid grid.
enum class EditorLayoutType { windows, cuboidsGrid };

[[nodiscard]] QString editorLayoutTypeName(EditorLayoutType type);
// The type whose name equals `name` exactly.
[[nodiscard]] std::optional<EditorLayoutType> editorLayoutTypeFromName(const QString &name);

} // namespace halvane
