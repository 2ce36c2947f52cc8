#pragma once

#include "kestrum_api/extensions/api_interceptor.h"
#include "kestrum_api/extensions/swagger.h"

#include <QString>

#include <memory>
#include <vector>

class QNetworkAccessManager;

namespace kestrum::api {

// Builds a client from a base address and interceptor values.
class MySwagger
{
public:
    // Converts the values (toClientInterceptors; an unsupported value throws
    // std::invalid_argument before any request is made) and keeps them unconverted on the
    // client for requests sent past it.
    [[nodiscard]] static std::unique_ptr<Swagger>
    create(QNetworkAccessManager &network, const QString &baseUrl,
           std::vector<ApiInterceptorValue> interceptors, ApiClientOptions options = {});
};

} // namespace kestrum::api
