#pragma once

#include "kestrum_api/runtime/api_json.h"
#include "kestrum_core/state/cubit.h"

#include <QCoroTask>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace kestrum::core {
class Clock;
class ClockTimer;
} // namespace kestrum::core

namespace halvane::sequences {

class AutoCalibrationRepository;
struct AutoCalibrationJobResponse;

enum class AutoCalibrationStatus { idle, triggering, processing, completed, failed };

// The service-side calibration algorithms; this app always asks for learned.
enum class AutoCalibrationAlgorithm { pairwise, mergedMap, floorIntensity, learned };
// "pairwise", "merged_map", "floor_intensity", "learned".
[[nodiscard]] QString autoCalibrationAlgorithmWireText(AutoCalibrationAlgorithm algorithm);

struct AutoCalibrationState
{
    AutoCalibrationStatus status = AutoCalibrationStatus::idle;
    std::optional<QString> jobUid;
    AutoCalibrationAlgorithm algorithm = AutoCalibrationAlgorithm::learned;
    std::int64_t totalFrames = 0;
    std::int64_t processedFrames = 0;
    std::vector<kestrum::api::JsonObject> calibrationResults;
    std::optional<QString> errorMessage;
    bool operator==(const AutoCalibrationState &) const = default;
};

// Starts a service-side lidar auto-calibration of a sequence and polls its job every 3 seconds
// until it completes or fails, the holder is reset or closed. One poll is in flight at a time,
// and answers that arrive after a reset are dropped.
class AutoCalibrationCubit final : public kestrum::core::Cubit<AutoCalibrationState>
{
public:
    static constexpr int kPollIntervalMs = 3000;

    AutoCalibrationCubit(AutoCalibrationRepository &repository, QString sequenceUid,
                         kestrum::core::Clock &clock, QObject *parent = nullptr);
    ~AutoCalibrationCubit() override;

    QCoro::Task<void> triggerAutoCalibration();
    void reset();

protected:
    void onClose() override;

private:
    void startPolling(QString jobUid);
    void stopPolling();
    QCoro::Task<void> poll(QString jobUid, std::uint64_t generation);
    void applyJob(const AutoCalibrationJobResponse &job);

    AutoCalibrationRepository &m_repository;
    QString m_sequenceUid;
    kestrum::core::Clock &m_clock;
    std::unique_ptr<kestrum::core::ClockTimer> m_pollTimer;
    // Raised by every trigger, reset, stop and close: answers of an older run are dropped.
    std::uint64_t m_generation = 0;
    bool m_pollInFlight = false;
};

} // namespace halvane::sequences
