#include "halvane/datasets/sequence_url/editor_layout_type.h"

namespace halvane {

QString editorLayoutTypeName(EditorLayoutType type)
{
    return type == EditorLayoutType::windows ? QStringLiteral("windows")
                                             : QStringLiteral("cuboidsGrid");
}

std::optional<EditorLayoutType> editorLayoutTypeFromName(const QString &name)
{
    if (name == QLatin1String("windows"))
        return EditorLayoutType::windows;
    if (name == QLatin1String("cuboidsGrid"))
        return EditorLayoutType::cuboidsGrid;
    return std::nullopt;
}

} // namespace halvane
