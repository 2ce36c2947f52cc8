#include "halvane/datasets/sequences/cubit/auto_calibration_cubit.h"

#include "kestrum_core/utils/exception_text.h"

#include "halvane/datasets/sequences/repository/auto_calibration_repository.h"

#include "kestrum_core/time/clock.h"
#include "platform/console/console_print.h"

#include <QPointer>

#include <exception>

namespace halvane::sequences {

namespace {

const QString kAutoCalibrationCompleted = QStringLiteral("completed");
const QString kAutoCalibrationFailed = QStringLiteral("failed");

} // namespace

QString autoCalibrationAlgorithmWireText(AutoCalibrationAlgorithm algorithm)
{
    switch (algorithm) {
    case AutoCalibrationAlgorithm::pairwise:
        return QStringLiteral("pairwise");
    case AutoCalibrationAlgorithm::mergedMap:
        return QStringLiteral("merged_map");
    case AutoCalibrationAlgorithm::floorIntensity:
        return QStringLiteral("floor_intensity");
    case AutoCalibrationAlgorithm::learned:
        break;
    }
    return QStringLiteral("learned");
}

AutoCalibrationCubit::AutoCalibrationCubit(AutoCalibrationRepository &repository,
                                           QString sequenceUid, kestrum::core::Clock &clock,
                                           QObject *parent)
    : Cubit(AutoCalibrationState{}, parent), m_repository(repository),
      m_sequenceUid(std::move(sequenceUid)), m_clock(clock)
{}

AutoCalibrationCubit::~AutoCalibrationCubit() = default;

QCoro::Task<void> AutoCalibrationCubit::triggerAutoCalibration()
{
    QPointer<AutoCalibrationCubit> self(this);
    stopPolling();
    const std::uint64_t generation = m_generation;
    emit(AutoCalibrationState{.status = AutoCalibrationStatus::triggering});
    std::optional<AutoCalibrationJobResponse> job;
    std::exception_ptr failure;
    try {
        job = co_await m_repository.triggerAutoCalibration(m_sequenceUid);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || isClosed() || generation != m_generation)
        co_return;
    if (failure) {
        const QString message = kestrum::core::exceptionText(failure);
        platform::debugPrint(QStringLiteral("Auto-calibration could not start: ") + message);
        emit(
            AutoCalibrationState{.status = AutoCalibrationStatus::failed, .errorMessage = message});
        co_return;
    }
    emit(AutoCalibrationState{.status = AutoCalibrationStatus::processing, .jobUid = job->uid});
    startPolling(job->uid);
}

void AutoCalibrationCubit::reset()
{
    stopPolling();
    emit(AutoCalibrationState{});
}

void AutoCalibrationCubit::onClose()
{
    stopPolling();
    Cubit::onClose();
}

void AutoCalibrationCubit::startPolling(QString jobUid)
{
    stopPolling();
    const std::uint64_t generation = m_generation;
    m_pollTimer = m_clock.createTimer();
    connect(m_pollTimer.get(), &kestrum::core::ClockTimer::timeout, this,
            [this, jobUid, generation] {
                if (m_pollInFlight)
                    return;
                poll(jobUid, generation);
            });
    m_pollTimer->start(std::chrono::milliseconds(kPollIntervalMs), false);
}

void AutoCalibrationCubit::stopPolling()
{
    ++m_generation;
    m_pollInFlight = false;
    if (m_pollTimer) {
        // The timer may be the one whose tick is running.
        m_pollTimer->stop();
        m_pollTimer.release()->deleteLater();
    }
}

QCoro::Task<void> AutoCalibrationCubit::poll(QString jobUid, std::uint64_t generation)
{
    QPointer<AutoCalibrationCubit> self(this);
    m_pollInFlight = true;
    std::optional<AutoCalibrationJobResponse> job;
    try {
        job = co_await m_repository.getJobStatus(jobUid);
    } catch (const std::exception &error) {
        platform::debugPrint(QStringLiteral("Auto-calibration poll failed: ") +
                             QString::fromUtf8(error.what()));
    } catch (...) {
        platform::debugPrint(QStringLiteral("Auto-calibration poll failed"));
    }
    if (!self || generation != m_generation)
        co_return;
    m_pollInFlight = false;
    if (isClosed()) {
        stopPolling();
        co_return;
    }
    if (job)
        applyJob(*job);
}

void AutoCalibrationCubit::applyJob(const AutoCalibrationJobResponse &job)
{
    auto next = state();
    next.totalFrames = job.totalFrames;
    next.processedFrames = job.processedFrames;
    if (job.status == kAutoCalibrationCompleted) {
        stopPolling();
        next.status = AutoCalibrationStatus::completed;
        next.calibrationResults = job.calibrationResults;
    } else if (job.status == kAutoCalibrationFailed) {
        stopPolling();
        next.status = AutoCalibrationStatus::failed;
        next.errorMessage = job.errorMessage.value_or(QStringLiteral("Auto-calibration failed"));
    }
    emit(next);
}

} // namespace halvane::sequences
