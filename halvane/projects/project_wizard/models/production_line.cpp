#include "halvane/projects/project_wizard/models/production_line.h"

#include <algorithm>

namespace halvane::projects {

bool ProductionLine::allComponentsValid() const
{
    return std::all_of(vertices.begin(), vertices.end(), [](const ProductionLineComponentPtr &c) {
        return !c || c->isConfigurationValid();
    });
}

} // namespace halvane::projects
