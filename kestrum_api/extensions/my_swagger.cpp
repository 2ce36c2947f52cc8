#include "my_swagger.h"

namespace kestrum::api {

std::unique_ptr<Swagger> MySwagger::create(QNetworkAccessManager &network, const QString &baseUrl,
                                           std::vector<ApiInterceptorValue> interceptors,
                                           ApiClientOptions options)
{
    auto client =
        Swagger::create(network, QUrl(baseUrl), toClientInterceptors(interceptors), options);
    client->setInterceptorValues(std::move(interceptors));
    return client;
}

} // namespace kestrum::api
