#pragma once

#include "kestrum_api/models/user_type.h"

#include <QDeadlineTimer>
#include <QObject>
#include <QUrl>

#include <chrono>
#include <functional>

namespace halvane::authentication {

class AuthenticationRepository;

// Accepts the id-token link that ends a browser sign-in only while a browser sign-in started
// by this app is pending (within the time limit) and nobody is signed in; any other such
// link is ignored with a log line that holds neither the link nor the token. A refused or
// failed sign-in from a link is logged and does not stop later links.
class BrowserSignInGate : public QObject
{
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kDefaultPendingLimit{std::chrono::minutes(10)};

    BrowserSignInGate(AuthenticationRepository &repository, std::function<bool()> isSignedIn,
                      std::chrono::milliseconds pendingLimit = kDefaultPendingLimit,
                      QObject *parent = nullptr);

    void markBrowserSignInStarted();
    [[nodiscard]] bool isBrowserSignInPending() const;

    // True when the link is a sign-in link ("login" host with "id_token") that was accepted.
    bool handleDeepLink(const QUrl &link);

Q_SIGNALS:
    // The sign-in started from an accepted link finished; failed tells whether it failed.
    void linkSignInFinished(bool failed);

private:
    AuthenticationRepository &m_repository;
    std::function<bool()> m_isSignedIn;
    std::chrono::milliseconds m_pendingLimit;
    QDeadlineTimer m_pendingUntil{QDeadlineTimer::Forever};
    bool m_pending = false;
};

} // namespace halvane::authentication
