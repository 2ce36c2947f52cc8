#pragma once

#include <QString>

namespace annotation_editor {

// The ego vehicle models: both share one geometry file and differ in their material library.
enum class EgoVehicleModel { moltane2025, kestrum1024 };

// "EgoVehicleModel.moltane2025" and so on.
[[nodiscard]] QString toString(EgoVehicleModel model);
// The material library file of the model in the ego model folder.
[[nodiscard]] QString egoMaterialLibraryFileName(EgoVehicleModel model);

} // namespace annotation_editor
