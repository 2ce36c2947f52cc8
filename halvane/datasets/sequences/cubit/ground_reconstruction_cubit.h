#pragma once

#include "kestrum_common/ground/ground_reconstruction_params.h"
#include "kestrum_core/state/cubit.h"

#include <QString>

#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace kestrum::common {
class GroundSurface;
struct LidarFrame;
struct LidarSensor;
} // namespace kestrum::common

namespace halvane::sequences {

// The ground surface of an open sequence page and how the page shows it.
struct GroundReconstructionState
{
    kestrum::common::GroundReconstructionParams params;
    bool isProcessing = false;
    bool visible = false;
    std::shared_ptr<const kestrum::common::GroundSurface> surface;
    int observedCells = 0;
    std::optional<QString> error;
    // The surface came from a saved file stamped under another sensor calibration.
    bool stale = false;
    kestrum::common::GroundVisualizationMode visualizationMode =
        kestrum::common::GroundVisualizationMode::wireframe;
    std::optional<QString> savedCalibrationStamp;

    // A surface that is present and not empty.
    [[nodiscard]] bool hasSurface() const;
    // Surfaces compare by identity: a surface is immutable, and a new one is a new pointer.
    bool operator==(const GroundReconstructionState &) const = default;
};

class GroundReconstructionCubit final : public kestrum::core::Cubit<GroundReconstructionState>
{
public:
    explicit GroundReconstructionCubit(QObject *parent = nullptr);

    // The stamp naming the sensor calibration a surface was computed under: lower-case hex of a
    // 32-bit FNV-1a hash over each sensor's calibrated position and heading.
    [[nodiscard]] static QString
    calibrationStampForSensors(std::span<const kestrum::common::LidarSensor> sensors);

    void updateParams(const kestrum::common::GroundReconstructionParams &params);
    // This build has no reconstruction engine: it reports so once the frames are checked.
    void reconstruct(std::span<const kestrum::common::LidarFrame> frames);
    void setVisible(bool visible);
    void showWithMode(kestrum::common::GroundVisualizationMode mode);
    void applyEditedSurface(std::shared_ptr<const kestrum::common::GroundSurface> surface);
    void applySavedSurface(std::shared_ptr<const kestrum::common::GroundSurface> surface,
                           const QString &calibrationStamp, bool stale, bool visible = false);
    void clearSurface();
};

} // namespace halvane::sequences
