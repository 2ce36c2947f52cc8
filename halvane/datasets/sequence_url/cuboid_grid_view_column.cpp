#include "halvane/datasets/sequence_url/cuboid_grid_view_column.h"

namespace halvane {

QString cuboidGridViewColumnName(CuboidGridViewColumn column)
{
    switch (column) {
    case CuboidGridViewColumn::cameraViews:
        return QStringLiteral("cameraViews");
    case CuboidGridViewColumn::projections:
        return QStringLiteral("projections");
    case CuboidGridViewColumn::classifications:
        break;
    }
    return QStringLiteral("classifications");
}

std::optional<CuboidGridViewColumn> cuboidGridViewColumnFromName(const QString &name)
{
    for (const auto column : {CuboidGridViewColumn::cameraViews, CuboidGridViewColumn::projections,
                              CuboidGridViewColumn::classifications}) {
        if (name == cuboidGridViewColumnName(column))
            return column;
    }
    return std::nullopt;
}

} // namespace halvane
