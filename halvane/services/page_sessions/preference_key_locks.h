#pragma once

#include <QHash>
#include <QString>

#include <QCoroTask>

#include <deque>
#include <functional>
#include <memory>

template <typename T> class QPromise;

namespace halvane::services {

// Runs read-modify-write sequences on one preference key one after another, in the order they
// were asked for, so that a removal and an update of the same key cannot interleave and put
// back records already taken. Sequences on different keys run independently.
class PreferenceKeyLocks
{
public:
    PreferenceKeyLocks();
    ~PreferenceKeyLocks();
    PreferenceKeyLocks(const PreferenceKeyLocks &) = delete;
    PreferenceKeyLocks &operator=(const PreferenceKeyLocks &) = delete;

    // Completes once the key is this caller's; every acquire needs one release.
    QCoro::Task<void> acquire(QString key);
    void release(const QString &key);

    [[nodiscard]] bool isHeld(const QString &key) const { return m_lanes.contains(key); }

private:
    struct Lane
    {
        std::deque<std::shared_ptr<QPromise<void>>> waiting;
    };
    QHash<QString, Lane> m_lanes;
};

// Holds a key from acquisition to the end of its scope. alive tells whether the locks still
// exist when the scope ends (a coroutine may outlive its owner).
class PreferenceKeyGuard
{
public:
    PreferenceKeyGuard(PreferenceKeyLocks &locks, QString key, std::shared_ptr<bool> alive)
        : m_locks(locks), m_key(std::move(key)), m_alive(std::move(alive))
    {}
    ~PreferenceKeyGuard()
    {
        if (*m_alive)
            m_locks.release(m_key);
    }
    PreferenceKeyGuard(const PreferenceKeyGuard &) = delete;
    PreferenceKeyGuard &operator=(const PreferenceKeyGuard &) = delete;

private:
    PreferenceKeyLocks &m_locks;
    QString m_key;
    std::shared_ptr<bool> m_alive;
};

} // namespace halvane::services
