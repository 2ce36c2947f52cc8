#include "kestrum_common/login/identity_provider_client.h"

#include "kestrum_api/extensions/api_client.h"
#include "kestrum_api/extensions/api_raw_response.h"
#include "kestrum_api/extensions/swagger.h"

#include <nlohmann/json.hpp>

namespace kestrum::common {

IdentityProviderClient::IdentityProviderClient(QNetworkAccessManager &network, QUrl baseUrl,
                                               std::chrono::milliseconds timeout)
{
    api::ApiClientOptions options;
    options.timeout = timeout;
    m_client = api::ApiClient::createUnauthenticated(network, std::move(baseUrl), options);
}

IdentityProviderClient::~IdentityProviderClient() = default;

QCoro::Task<api::ApiRawResponse> IdentityProviderClient::postJson(QString path,
                                                                  nlohmann::ordered_json body)
{
    api::ApiRequest request = m_client->newRequest("POST", path);
    api::setHeader(request.headers, "content-type", "application/json");
    request.body = api::ApiRequest::Body(api::JsonValue(std::move(body)));
    auto sending = m_client->execute(std::move(request));
    co_return co_await sending;
}

} // namespace kestrum::common
