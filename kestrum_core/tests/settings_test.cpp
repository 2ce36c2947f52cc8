#include "kestrum_core/settings/env.h"
#include "kestrum_core/settings/settings.h"

#include <gtest/gtest.h>

#include <vector>

using namespace kestrum::core;

TEST(Settings, ApiBaseUrlLosesExactlyOneTrailingSlash)
{
    struct Case
    {
        const char *input;
        const char *expected;
    };
    const Case cases[] = {
        {"https://api.example.test/api/", "https://api.example.test/api"},
        {"https://api.example.test/api//", "https://api.example.test/api/"},
        {"https://api.example.test/api", "https://api.example.test/api"},
        {"", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.input);
        const auto api = Settings::makeApi(QString::fromUtf8(c.input));
        EXPECT_EQ(api.baseUrl, QString::fromUtf8(c.expected));
        EXPECT_EQ(api.cookieKeys.idToken, QStringLiteral("idtoken"));
    }
}

TEST(Settings, BaseAdminUriReplacesThePath)
{
    EXPECT_EQ(Settings::makeBaseAdminUri(QStringLiteral("https://h.test:8443/api/v2")).toString(),
              QStringLiteral("https://h.test:8443/admin"));
    EXPECT_EQ(Settings::makeBaseAdminUri(QStringLiteral("https://h.test")).toString(),
              QStringLiteral("https://h.test/admin"));
}

TEST(Settings, Auth0ConnectionsFallBackAndSplitEmptyIntoOneEmptyName)
{
    EXPECT_EQ(Settings::makeAuth0("c", "a,b", "x", "d", "JWT").connections,
              (QStringList{"a", "b"}));
    EXPECT_EQ(Settings::makeAuth0("c", "", "x,y", "d", "JWT").connections, (QStringList{"x", "y"}));
    EXPECT_EQ(Settings::makeAuth0("c", "", "", "d", "JWT").connections, QStringList{QString()});
}

TEST(Settings, StatusPageIsAnAbsoluteWebAddressOrNothing)
{
    struct Case
    {
        const char *text;
        const char *expected;
    };
    const Case cases[] = {
        {"https://status.example.test", "https://status.example.test"},
        {" http://127.0.0.1:8080/status ", "http://127.0.0.1:8080/status"},
        {"", ""},
        {"   ", ""},
        {"status.example.test", ""},
        {"/status", ""},
        {"file:///etc/passwd", ""},
        {"javascript:alert(1)", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Settings::makeWebAddress(QString::fromUtf8(c.text)),
                  QUrl(QString::fromUtf8(c.expected)));
    }
    // The default deployment's page is on this machine.
    EXPECT_EQ(Settings::statusPage().host(), QStringLiteral("127.0.0.1"));
}

TEST(Settings, EnvironmentNamesMapByExactName)
{
    struct Case
    {
        const char *name;
        Environment expected;
    };
    const Case cases[] = {
        {"production", Environment::production}, {"development", Environment::development},
        {"local", Environment::local},           {"", Environment::unknown},
        {"Production", Environment::unknown},    {"staging", Environment::unknown},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(parseEnvironment(QString::fromUtf8(c.name)), c.expected);
    }
    EXPECT_FALSE(isNotProductionLike(Environment::production));
    EXPECT_TRUE(isNotProductionLike(Environment::unknown));
}

TEST(Env, DecodesTheCompiledInDefaultDeployment)
{
    const char16_t masked[] = {u'a' ^ 0x1234, u'\u00e9' ^ 0x00ff};
    const char16_t key[] = {0x1234, 0x00ff};
    EXPECT_EQ(Env::decode(masked, key, 2), QStringLiteral("a\u00e9"));

    // The default build talks only to this machine and has no crash-reporting DSN.
    EXPECT_TRUE(Env::serverApiUrl().startsWith(QStringLiteral("http://127.0.0.1")));
    EXPECT_TRUE(Env::hvSentryDsn().isEmpty());
    EXPECT_EQ(Settings::environment(), Environment::local);
    EXPECT_EQ(Settings::halvaneMacosSchemeUrl(), Env::halvaneBundleId() + QStringLiteral("://"));
    EXPECT_EQ(&Settings::api(), &Settings::api());
    EXPECT_DOUBLE_EQ(Settings::graphRendering().curveFactor, 0.4);
}

TEST(Env, EveryValueHasItsOwnCachedSlot)
{
    // The values after the customer paths are cached like the others and keep their text.
    std::vector<QString> first;
    for (std::size_t name = 0; name < kEnvNameCount; ++name)
        first.push_back(Env::value(static_cast<EnvName>(name)));
    EXPECT_TRUE(Env::hvMapTileUrlTemplate().startsWith(QStringLiteral("http://127.0.0.1")));
    EXPECT_TRUE(Env::exportValidatorHost().isEmpty());
    for (std::size_t name = 0; name < kEnvNameCount; ++name)
        EXPECT_EQ(Env::value(static_cast<EnvName>(name)), first[name]) << name;
    EXPECT_EQ(&Env::value(EnvName::hvMapTileUrlTemplate), &Env::hvMapTileUrlTemplate());
}
