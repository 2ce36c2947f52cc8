#include "halvane/authentication/browser_sign_in_gate.h"

#include "halvane/authentication/authentication_repository.h"

#include "kestrum_core/utils/production_print.h"

#include <QPointer>
#include <QUrlQuery>

#include <QCoroTask>

namespace halvane::authentication {

namespace {

QCoro::Task<void> signInFromLink(QPointer<BrowserSignInGate> gate,
                                 AuthenticationRepository *repository, QString idToken)
{
    bool failed = false;
    try {
        auto signingIn = repository->loginWithIdToken(idToken, kestrum::api::UserType::customer);
        co_await signingIn;
    } catch (const std::exception &error) {
        failed = true;
        // The error texts of a sign-in never carry the token.
        kestrum::core::productionPrint(QStringLiteral("Sign-in from link failed: ") +
                                       QString::fromUtf8(error.what()));
    } catch (...) {
        failed = true;
        kestrum::core::productionPrint(QStringLiteral("Sign-in from link failed"));
    }
    if (gate)
        Q_EMIT gate->linkSignInFinished(failed);
}

} // namespace

BrowserSignInGate::BrowserSignInGate(AuthenticationRepository &repository,
                                     std::function<bool()> isSignedIn,
                                     std::chrono::milliseconds pendingLimit, QObject *parent)
    : QObject(parent), m_repository(repository), m_isSignedIn(std::move(isSignedIn)),
      m_pendingLimit(pendingLimit)
{}

void BrowserSignInGate::markBrowserSignInStarted()
{
    m_pending = true;
    m_pendingUntil = QDeadlineTimer(m_pendingLimit);
}

bool BrowserSignInGate::isBrowserSignInPending() const
{
    return m_pending && !m_pendingUntil.hasExpired();
}

bool BrowserSignInGate::handleDeepLink(const QUrl &link)
{
    if (link.host() != QStringLiteral("login"))
        return false;
    const QUrlQuery query(link);
    if (!query.hasQueryItem(QStringLiteral("id_token")))
        return false;
    if (!isBrowserSignInPending()) {
        kestrum::core::productionPrint(
            QStringLiteral("Ignored a sign-in link: no browser sign-in is pending"));
        return false;
    }
    if (m_isSignedIn && m_isSignedIn()) {
        kestrum::core::productionPrint(QStringLiteral("Ignored a sign-in link: already signed in"));
        return false;
    }
    m_pending = false;
    const QString idToken = query.queryItemValue(QStringLiteral("id_token"), QUrl::FullyDecoded);
    signInFromLink(QPointer<BrowserSignInGate>(this), &m_repository, idToken);
    return true;
}

} // namespace halvane::authentication
