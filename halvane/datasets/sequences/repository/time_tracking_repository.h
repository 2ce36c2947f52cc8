#pragma once

#include <QDateTime>
#include <QUuid>

#include <chrono>
#include <optional>

namespace kestrum::core {
class PreferencesStore;
} // namespace kestrum::core

namespace halvane::sequences {

// One persisted timing batch: its uid, when it started and the work time measured so far.
struct TimeTrackingEntry
{
    QUuid batchUid;
    QDateTime startedAt;
    std::chrono::milliseconds elapsed{0};

    bool operator==(const TimeTrackingEntry &) const = default;
};

// Where the running timing batch of a task is kept across restarts of the app. Writes are not
// awaited: a store that cannot write keeps what it had.
class TimeTrackingRepository
{
public:
    virtual ~TimeTrackingRepository() = default;

    // Forgets any earlier batch and starts this one with no elapsed time.
    virtual void saveTimerStartInfo(const QDateTime &startedAt, const QUuid &batchUid) = 0;
    // Records the elapsed time of the batch; a batch other than the stored one is left alone.
    virtual void updateElapsedTime(const QUuid &batchUid, std::chrono::milliseconds elapsed) = 0;
    // Forgets the batch when it is the stored one.
    virtual void removeEntry(const QUuid &batchUid) = 0;
    // Forgets whatever is stored.
    virtual void cleanData() = 0;
    // The stored batch; none when nothing complete and readable is stored.
    [[nodiscard]] virtual std::optional<TimeTrackingEntry> getActiveEntry() const = 0;
};

// Keeps the batch in the preference store under three keys.
class TimeTrackingRepositoryImpl final : public TimeTrackingRepository
{
public:
    explicit TimeTrackingRepositoryImpl(kestrum::core::PreferencesStore &preferences);

    void saveTimerStartInfo(const QDateTime &startedAt, const QUuid &batchUid) override;
    void updateElapsedTime(const QUuid &batchUid, std::chrono::milliseconds elapsed) override;
    void removeEntry(const QUuid &batchUid) override;
    void cleanData() override;
    [[nodiscard]] std::optional<TimeTrackingEntry> getActiveEntry() const override;

private:
    [[nodiscard]] bool holdsBatch(const QUuid &batchUid) const;

    kestrum::core::PreferencesStore &m_preferences;
};

// Keeps nothing: pages whose work time is not resumed after a restart.
class TimeTrackingRepositoryNoOp final : public TimeTrackingRepository
{
public:
    void saveTimerStartInfo(const QDateTime &, const QUuid &) override {}
    void updateElapsedTime(const QUuid &, std::chrono::milliseconds) override {}
    void removeEntry(const QUuid &) override {}
    void cleanData() override {}
    [[nodiscard]] std::optional<TimeTrackingEntry> getActiveEntry() const override
    {
        return std::nullopt;
    }
};

} // namespace halvane::sequences
