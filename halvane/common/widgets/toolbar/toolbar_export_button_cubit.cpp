#include "halvane/common/widgets/toolbar/toolbar_export_button_cubit.h"

namespace halvane {

QStringList ToolbarExportButtonState::datasetUids() const
{
    if (dataset && dataset->uid)
        return {*dataset->uid};
    return {};
}

QStringList ToolbarExportButtonState::sliceUids() const
{
    if (slice && slice->uid)
        return {*slice->uid};
    return {};
}

QStringList ToolbarExportButtonState::projectIds() const
{
    if (projectId)
        return {*projectId};
    return {};
}

} // namespace halvane
