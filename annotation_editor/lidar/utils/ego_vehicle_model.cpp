#include "annotation_editor/lidar/utils/ego_vehicle_model.h"

namespace annotation_editor {

QString toString(EgoVehicleModel model)
{
    return model == EgoVehicleModel::moltane2025 ? QStringLiteral("EgoVehicleModel.moltane2025")
                                                 : QStringLiteral("EgoVehicleModel.kestrum1024");
}

QString egoMaterialLibraryFileName(EgoVehicleModel model)
{
    return model == EgoVehicleModel::moltane2025 ? QStringLiteral("moltane-2025.mtl")
                                                 : QStringLiteral("kestrum_1024.mtl");
}

} // namespace annotation_editor
