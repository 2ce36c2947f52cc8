#include "api_client_interceptors.h"

#include "kestrum_api/credentials/api_token_manager.h"
#include "kestrum_api/version/hv_version_monitor.h"

#include <QPointer>

#include <algorithm>
#include <memory>

namespace kestrum::api {

namespace {

bool isServiceAddress(const QUrl &address, const QList<QUrl> &serviceAddresses)
{
    const auto sameOrigin = [&address](const QUrl &service) {
        return address.scheme().compare(service.scheme(), Qt::CaseInsensitive) == 0 &&
               address.host().compare(service.host(), Qt::CaseInsensitive) == 0 &&
               address.port(address.scheme() == QLatin1String("https") ? 443 : 80) ==
                   service.port(service.scheme() == QLatin1String("https") ? 443 : 80);
    };
    return address.isValid() && !address.host().isEmpty() &&
           std::any_of(serviceAddresses.begin(), serviceAddresses.end(), sameOrigin);
}

} // namespace

RequestFunction credentialInterceptor(ApiTokenManager &tokens, QString headerPrefix,
                                      QList<QUrl> serviceAddresses)
{
    ApiTokenManager *manager = &tokens;
    return
        [manager, headerPrefix, serviceAddresses](ApiRequest request) -> QCoro::Task<ApiRequest> {
            const bool toService = isServiceAddress(request.url, serviceAddresses);
            return [](ApiTokenManager *manager, QString headerPrefix, bool toService,
                      ApiRequest request) -> QCoro::Task<ApiRequest> {
                if (!toService)
                    co_return request;
                QCoro::Task<std::optional<KestrumAuthToken>> reading = manager->getAuthToken();
                const std::optional<KestrumAuthToken> token = co_await std::move(reading);
                if (!token)
                    co_return request;
                if (std::holds_alternative<UserTokenKestrumAuthToken>(*token)) {
                    const QString &userToken = std::get<UserTokenKestrumAuthToken>(*token).token;
                    setHeader(request.headers, "Authorization",
                              (headerPrefix + QLatin1Char(' ') + userToken).toUtf8());
                } else {
                    setHeader(request.headers, "X-Kestrum-API-key",
                              std::get<ApiKeyKestrumAuthToken>(*token).xKestrumApiKey.toUtf8());
                }
                co_return request;
            }(manager, headerPrefix, toService, std::move(request));
        };
}

RequestFunction appVersionInterceptor(AppVersionProvider version)
{
    auto cached = std::make_shared<std::optional<QString>>();
    return [version = std::move(version), cached](ApiRequest request) -> QCoro::Task<ApiRequest> {
        if (!*cached)
            *cached = version ? version() : QString();
        ApiQueryItems items{{QStringLiteral("_v"), **cached}};
        for (const auto &[key, value] : request.urlQueryItems()) {
            const auto same = std::find_if(items.begin(), items.end(),
                                           [&key](const auto &item) { return item.first == key; });
            if (same == items.end())
                items.append({key, value});
            else
                same->second = value;
        }
        request.setUrlQueryItems(items);
        // Not a coroutine: nothing is awaited, so the request is handed on at once.
        return [](ApiRequest changed) -> QCoro::Task<ApiRequest> {
            co_return changed;
        }(std::move(request));
    };
}

ResponseFunction minimumVersionInterceptor(HvVersionMonitor &monitor)
{
    QPointer<HvVersionMonitor> guarded(&monitor);
    return [guarded](ApiRawResponse response) -> QCoro::Task<std::optional<ApiRawResponse>> {
        return [](QPointer<HvVersionMonitor> monitor,
                  ApiRawResponse response) -> QCoro::Task<std::optional<ApiRawResponse>> {
            if (monitor) {
                QCoro::Task<void> checking = monitor->checkMinHvVersion(response.headers);
                co_await std::move(checking);
            }
            co_return std::nullopt;
        }(guarded, std::move(response));
    };
}

} // namespace kestrum::api
