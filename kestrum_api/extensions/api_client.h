#pragma once

#include "kestrum_api/extensions/swagger.h"
#include "kestrum_api/version/app_version.h"

#include <QString>
#include <QUrl>

#include <memory>

class QNetworkAccessManager;

namespace kestrum::api {

class ApiTokenManager;
class HvVersionMonitor;

// The app's one service client, created once by the root composition.
class ApiClient
{
public:
    struct Config
    {
        // The base address; the build-time setting when empty.
        QString baseUrl;
        // The "Authorization" prefix; the build-time setting when unset.
        std::optional<QString> headerPrefix;
        AppVersionProvider appVersion = applicationVersionProvider();
        ApiClientOptions options;
    };

    // The client for the build-time base address with three interceptors, in this order: the
    // credential, the app-version and the minimum-version interceptor.
    [[nodiscard]] static std::unique_ptr<Swagger>
    create(QNetworkAccessManager &network, ApiTokenManager &tokens, HvVersionMonitor &monitor);
    [[nodiscard]] static std::unique_ptr<Swagger> create(QNetworkAccessManager &network,
                                                         ApiTokenManager &tokens,
                                                         HvVersionMonitor &monitor, Config config);

    // The client for the service's endpoints that take no credential and no version
    // parameter (sign-in, the sign-up e-mail verification, the maintenance status): the same
    // client with no interceptors, so the same time-outs, size limit and error types.
    [[nodiscard]] static std::unique_ptr<Swagger>
    createUnauthenticated(QNetworkAccessManager &network, QUrl baseUrl,
                          ApiClientOptions options = {});
};

} // namespace kestrum::api
