#include "api_client.h"

#include "kestrum_api/extensions/api_client_interceptors.h"
#include "kestrum_api/extensions/my_swagger.h"

#include "kestrum_core/settings/settings.h"

namespace kestrum::api {

std::unique_ptr<Swagger> ApiClient::create(QNetworkAccessManager &network, ApiTokenManager &tokens,
                                           HvVersionMonitor &monitor)
{
    return create(network, tokens, monitor, Config{});
}

std::unique_ptr<Swagger> ApiClient::create(QNetworkAccessManager &network, ApiTokenManager &tokens,
                                           HvVersionMonitor &monitor, Config config)
{
    const QString baseUrl =
        config.baseUrl.isEmpty() ? core::Settings::api().baseUrl : config.baseUrl;
    const QString prefix = config.headerPrefix.value_or(core::Settings::auth0().headerPrefix);
    std::vector<ApiInterceptorValue> interceptors{
        credentialInterceptor(tokens, prefix),
        appVersionInterceptor(std::move(config.appVersion)),
        minimumVersionInterceptor(monitor),
    };
    return MySwagger::create(network, baseUrl, std::move(interceptors), config.options);
}

std::unique_ptr<Swagger> ApiClient::createUnauthenticated(QNetworkAccessManager &network,
                                                          QUrl baseUrl, ApiClientOptions options)
{
    return Swagger::create(network, std::move(baseUrl), {}, options);
}

} // namespace kestrum::api
