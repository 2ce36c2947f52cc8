#pragma once

#include "kestrum_api/models/user.h"

#include <QObject>
#include <QString>

#include <QCoroTask>

#include <cstdint>
#include <optional>

namespace kestrum::api {
class Swagger;
struct CoworkerProfile;
} // namespace kestrum::api

namespace halvane::users {

// The service's answer to a proposed handle.
struct HandleAvailabilityResult
{
    bool available = false;
    std::optional<QString> reason;
    bool operator==(const HandleAvailabilityResult &) const = default;
};

// Holds the signed-in user for the whole app and publishes every change of it.
//
// Publications are delivered queued and in order to the listeners of currentUserChanged; a
// listener that subscribes through listen() first receives the latest published value (if
// any was published). The cached user follows what was published, except that
// onUserWasExternallyUpdated and invalidateCachedUserDueToLogout set it at once.
class CurrentUserRepository : public QObject
{
    Q_OBJECT
public:
    using OptionalUser = std::optional<kestrum::api::User>;

    explicit CurrentUserRepository(kestrum::api::Swagger &swagger, QObject *parent = nullptr);

    [[nodiscard]] const OptionalUser &user() const { return m_user; }
    [[nodiscard]] const std::optional<QString> &handle() const { return m_handle; }
    [[nodiscard]] const std::optional<std::int64_t> &handleEditCount() const
    {
        return m_handleEditCount;
    }

    // GET "/users/me/". Never throws: any failure publishes and returns no user.
    QCoro::Task<OptionalUser> getUser();

    // The update operations throw ApiHttpException for a status outside 200-299 and then
    // publish nothing. Only getUser and updateHandle write the handle fields.

    // PATCH "/users/me/" with the user's editable fields (never the handle); publishes and
    // returns the answer.
    QCoro::Task<kestrum::api::User> updateUser(kestrum::api::User user);
    // PATCH "/users/me/" with {"handle": handle}; keeps the answer's handle fields and
    // publishes the answer as the user.
    QCoro::Task<void> updateHandle(QString handle);
    // GET "/users/me/handle/availability/?handle=..."; only 200 is an answer.
    QCoro::Task<HandleAvailabilityResult> checkHandleAvailability(QString handle);
    // Both need the cached user (the update also its coworker profile) and throw
    // std::runtime_error without it.
    QCoro::Task<kestrum::api::User> createCoworkerProfile(QString userUid);
    QCoro::Task<kestrum::api::User> updateCoworkerProfile(kestrum::api::CoworkerProfile profile,
                                                          QString userUid);

    void onUserWasExternallyUpdated(const kestrum::api::User &user);
    void invalidateCachedUserDueToLogout();

    // Calls back with the latest published value (queued) and then with every later one,
    // until the context dies.
    template <typename Callback>
    QMetaObject::Connection listen(QObject *context, Callback &&callback)
    {
        if (m_published) {
            QMetaObject::invokeMethod(
                context, [callback, latest = m_latest]() { callback(latest); },
                Qt::QueuedConnection);
        }
        return connect(this, &CurrentUserRepository::currentUserChanged, context,
                       std::forward<Callback>(callback), Qt::QueuedConnection);
    }

Q_SIGNALS:
    void currentUserChanged(const halvane::users::CurrentUserRepository::OptionalUser &user);

private:
    void publish(const OptionalUser &user);
    // Reads "handle" and "handle_edit_count" from the raw answer; stops silently at the first
    // value it cannot read, keeping the fields not yet written.
    void parseHandleFieldsFromRawResponse(const QByteArray &body);

    kestrum::api::Swagger &m_swagger;
    OptionalUser m_user;
    std::optional<QString> m_handle;
    std::optional<std::int64_t> m_handleEditCount;
    bool m_published = false;
    OptionalUser m_latest;
};

} // namespace halvane::users
