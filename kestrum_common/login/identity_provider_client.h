#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QString>
#include <QUrl>

#include <QCoroTask>

#include <chrono>
#include <memory>

class QNetworkAccessManager;

namespace kestrum::api {
class Swagger;
struct ApiRawResponse;
} // namespace kestrum::api

namespace kestrum::common {

// The identity provider's HTTP client: JSON POSTs below the provider's address. It is the API
// client without interceptors (no credential, no version parameter), so its time-out, size
// limit and transport errors (ApiHttpException with a client error code) are the API
// client's. The answer comes back whatever its status.
class IdentityProviderClient
{
public:
    IdentityProviderClient(QNetworkAccessManager &network, QUrl baseUrl,
                           std::chrono::milliseconds timeout);
    ~IdentityProviderClient();
    IdentityProviderClient(const IdentityProviderClient &) = delete;
    IdentityProviderClient &operator=(const IdentityProviderClient &) = delete;

    QCoro::Task<api::ApiRawResponse> postJson(QString path, nlohmann::ordered_json body);

private:
    std::unique_ptr<api::Swagger> m_client;
};

} // namespace kestrum::common
