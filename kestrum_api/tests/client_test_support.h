#pragma once

#include "credentials_test_support.h"

#include "kestrum_api/extensions/api_client.h"
#include "kestrum_api/extensions/swagger.h"
#include "kestrum_api/version/hv_version_monitor.h"

#include "testing/http_test_server.h"

#include <QNetworkAccessManager>

#include <gtest/gtest.h>

namespace kestrum::api::test {

inline const QString kAppVersion = QStringLiteral("1.9.9");

// The app's client as the root composition builds it, against the test server, with a
// file-only credential store and a short time-out.
class ClientTest : public ::testing::Test
{
protected:
    testing_support::HttpTestServer server;
    CredentialsFixture credentials;
    QNetworkAccessManager network;
    HvVersionMonitor monitor{[] { return kAppVersion; }};
    std::unique_ptr<Swagger> client = makeClient({});

    std::unique_ptr<Swagger> makeClient(ApiClientOptions options)
    {
        if (options.timeout == ApiClientOptions{}.timeout)
            options.timeout = std::chrono::milliseconds(3000);
        ApiClient::Config config;
        config.baseUrl = server.baseUrl() + QStringLiteral("/api/");
        config.headerPrefix = QStringLiteral("JWT");
        config.appVersion = [] { return kAppVersion; };
        config.options = options;
        return ApiClient::create(network, credentials.tokens, monitor, config);
    }

    // The one request the server received.
    [[nodiscard]] testing_support::HttpRequest onlyRequest() const
    {
        const auto requests = server.requests();
        EXPECT_EQ(requests.size(), 1);
        return requests.isEmpty() ? testing_support::HttpRequest{} : requests.front();
    }
};

} // namespace kestrum::api::test
