#include "auth_test_support.h"

#include "halvane/authentication/auth0_social_login.h"
#include "halvane/authentication/browser_sign_in_gate.h"

#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

namespace {

using namespace halvane::authentication;
using testing_support::HttpResponse;

const Auth0AuthorizeSettings kSettings{QStringLiteral("tenant.example"), QStringLiteral("client-1"),
                                       QStringLiteral("https://api.example/v1"),
                                       QStringLiteral("app.halvane://")};

TEST(AuthAuthorizeUrlTest, CarriesTheConnectionAndTheEncodedRedirect)
{
    const struct
    {
        Auth0SocialConnection connection;
        const char *name;
    } cases[] = {{Auth0SocialConnection::apple, "apple"},
                 {Auth0SocialConnection::gitHub, "github"},
                 {Auth0SocialConnection::microsoft, "windowslive"},
                 {Auth0SocialConnection::google, "google-oauth2"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString url = auth0AuthorizeUrl(kSettings, c.connection).toString(QUrl::FullyEncoded);
        EXPECT_EQ(url,
                  QStringLiteral(
                      "https://tenant.example/authorize?response_type=code&client_id=client-1"
                      "&redirect_uri=https%3A%2F%2Fapi.example%2Fv1%2Fusers%2Flogin%2F%3Ftype%3D"
                      "customer%26redirect_url%3Dapp.halvane%3A%2F%2Flogin"
                      "&scope=openid%20profile%20email&connection=") +
                      QString::fromLatin1(c.name));
    }
}

class AuthBrowserSignInTest : public auth_test::AuthFixture
{
protected:
    AuthenticationRepository repository{*swagger, *unauthenticatedApi, tokens, currentUser,
                                        std::chrono::milliseconds(1500)};
    bool signedIn = false;
    BrowserSignInGate gate{repository, [this] { return signedIn; }, std::chrono::milliseconds(300)};
    QList<QUrl> opened;
    UrlOpener recorder = [this](const QUrl &url) { opened.append(url); };
    QSignalSpy finished{&gate, &BrowserSignInGate::linkSignInFinished};
};

TEST_F(AuthBrowserSignInTest, LinkSignsInOnlyWhileABrowserSignInIsPending)
{
    const QUrl link(QStringLiteral("app.halvane://login?id_token=secret"));
    EXPECT_FALSE(gate.handleDeepLink(link));
    EXPECT_EQ(service.requestCount(), 0);

    startAuth0SocialLogin(kSettings, Auth0SocialConnection::gitHub, gate, recorder);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(gate.isBrowserSignInPending());
    EXPECT_FALSE(gate.handleDeepLink(QUrl(QStringLiteral("app.halvane://login?code=1"))));

    service.route("POST", "/users/login/", HttpResponse::json(200, R"({"id_token":"t"})"));
    EXPECT_TRUE(gate.handleDeepLink(link));
    ASSERT_TRUE(finished.wait(3000));
    EXPECT_FALSE(finished.front().front().toBool());
    EXPECT_TRUE(service.requests().front().body.contains("secret"));
    // The link is used up.
    EXPECT_FALSE(gate.handleDeepLink(link));
}

TEST_F(AuthBrowserSignInTest, LinkIsIgnoredWhenSignedInOrExpiredAndAFailureDoesNotBlockLaterLinks)
{
    const QUrl link(QStringLiteral("app.halvane://login?id_token=secret"));
    gate.markBrowserSignInStarted();
    signedIn = true;
    EXPECT_FALSE(gate.handleDeepLink(link));
    signedIn = false;

    service.enqueue(HttpResponse::text(502, "<html>", "text/html"));
    EXPECT_TRUE(gate.handleDeepLink(link));
    ASSERT_TRUE(finished.wait(3000));
    EXPECT_TRUE(finished.back().front().toBool());

    gate.markBrowserSignInStarted();
    service.enqueue(HttpResponse::json(200, R"({"id_token":"t"})"));
    EXPECT_TRUE(gate.handleDeepLink(link));
    ASSERT_TRUE(finished.wait(3000));
    EXPECT_FALSE(finished.back().front().toBool());

    gate.markBrowserSignInStarted();
    QTest::qWait(400);
    EXPECT_FALSE(gate.handleDeepLink(link));
}

} // namespace
