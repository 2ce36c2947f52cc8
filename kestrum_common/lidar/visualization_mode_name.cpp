#include "kestrum_common/lidar/visualization_mode_name.h"

namespace kestrum::common {

QString visualizationModeNameText(VisualizationModeName name)
{
    switch (name) {
    case VisualizationModeName::imageProjection:
        return QStringLiteral("imageProjection");
    case VisualizationModeName::intensity:
        return QStringLiteral("intensity");
    case VisualizationModeName::label:
        return QStringLiteral("label");
    case VisualizationModeName::neutral:
        return QStringLiteral("neutral");
    case VisualizationModeName::panoptic:
        return QStringLiteral("panoptic");
    case VisualizationModeName::rainbow:
        break;
    }
    return QStringLiteral("rainbow");
}

} // namespace kestrum::common
