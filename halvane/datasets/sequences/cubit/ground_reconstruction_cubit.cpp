#include "halvane/datasets/sequences/cubit/ground_reconstruction_cubit.h"

#include "kestrum_common/ground/ground_surface.h"
#include "kestrum_common/lidar/lidar_data.h"
#include "kestrum_common/lidar/lidar_frame.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace halvane::sequences {

namespace {

void groundStampHashDouble(std::uint32_t &hash, double value)
{
    static_assert(std::endian::native == std::endian::little);
    unsigned char bytes[sizeof(double)];
    std::memcpy(bytes, &value, sizeof(double));
    for (const unsigned char byte : bytes)
        hash = (hash ^ byte) * 16777619u;
}

} // namespace

bool GroundReconstructionState::hasSurface() const
{
    return surface && !surface->isEmpty();
}

GroundReconstructionCubit::GroundReconstructionCubit(QObject *parent)
    : Cubit(GroundReconstructionState{}, parent)
{}

QString GroundReconstructionCubit::calibrationStampForSensors(
    std::span<const kestrum::common::LidarSensor> sensors)
{
    std::uint32_t hash = 0x811C9DC5u;
    for (const auto &sensor : sensors) {
        const auto &position = sensor.positionWithCalibrationDelta;
        const auto &heading = sensor.headingWithCalibrationDelta;
        for (const double value : {position.x(), position.y(), position.z(), heading.x(),
                                   heading.y(), heading.z(), heading.w()})
            groundStampHashDouble(hash, value);
    }
    return QString::number(hash, 16);
}

void GroundReconstructionCubit::updateParams(
    const kestrum::common::GroundReconstructionParams &params)
{
    auto next = state();
    next.params = params;
    emit(std::move(next));
}

void GroundReconstructionCubit::reconstruct(std::span<const kestrum::common::LidarFrame> frames)
{
    if (state().isProcessing)
        return;
    auto next = state();
    if (frames.empty()) {
        next.error = QStringLiteral("No frames loaded");
        emit(std::move(next));
        return;
    }
    next.isProcessing = true;
    next.error.reset();
    emit(next);
    next.isProcessing = false;
    next.error = QStringLiteral("Ground reconstruction requires WASM (web build).");
    emit(std::move(next));
}

void GroundReconstructionCubit::setVisible(bool visible)
{
    if (state().visible == visible)
        return;
    auto next = state();
    next.visible = visible;
    emit(std::move(next));
}

void GroundReconstructionCubit::showWithMode(kestrum::common::GroundVisualizationMode mode)
{
    if (state().visible && state().visualizationMode == mode)
        return;
    auto next = state();
    next.visible = true;
    next.visualizationMode = mode;
    emit(std::move(next));
}

void GroundReconstructionCubit::applyEditedSurface(
    std::shared_ptr<const kestrum::common::GroundSurface> surface)
{
    if (!surface || surface->isEmpty())
        return;
    auto next = state();
    next.observedCells = surface->observedCellCount();
    next.surface = std::move(surface);
    next.visible = true;
    next.error.reset();
    emit(std::move(next));
}

void GroundReconstructionCubit::applySavedSurface(
    std::shared_ptr<const kestrum::common::GroundSurface> surface, const QString &calibrationStamp,
    bool stale, bool visible)
{
    if (!surface || surface->isEmpty())
        return;
    auto next = state();
    next.observedCells = surface->observedCellCount();
    next.surface = std::move(surface);
    next.visible = visible;
    next.stale = stale;
    next.savedCalibrationStamp = calibrationStamp;
    next.error.reset();
    emit(std::move(next));
}

void GroundReconstructionCubit::clearSurface()
{
    const auto &current = state();
    if (!current.surface && !current.visible && !current.error && !current.stale)
        return;
    GroundReconstructionState next;
    next.params = current.params;
    next.visualizationMode = current.visualizationMode;
    emit(std::move(next));
}

} // namespace halvane::sequences
