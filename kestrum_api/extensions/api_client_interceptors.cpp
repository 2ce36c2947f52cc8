#include "api_client_interceptors.h"

#include "kestrum_api/credentials/api_token_manager.h"
#include "kestrum_api/version/hv_version_monitor.h"

#include <QPointer>

#include <memory>

namespace kestrum::api {

RequestFunction credentialInterceptor(ApiTokenManager &tokens, QString headerPrefix)
{
    ApiTokenManager *manager = &tokens;
    return [manager, headerPrefix](ApiRequest request) -> QCoro::Task<ApiRequest> {
        return [](ApiTokenManager *manager, QString headerPrefix,
                  ApiRequest request) -> QCoro::Task<ApiRequest> {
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
        }(manager, headerPrefix, std::move(request));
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
