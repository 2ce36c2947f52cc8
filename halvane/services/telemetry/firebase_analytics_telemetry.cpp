#include "halvane/services/telemetry/firebase_analytics_telemetry.h"

#include "platform/analytics/analytics_client.h"

#include <QJsonObject>

namespace halvane::services {

FirebaseAnalyticsTelemetry::FirebaseAnalyticsTelemetry(platform::AnalyticsClient &client,
                                                       std::optional<AppPackageInfo> packageInfo)
    : m_client(client), m_packageInfo(std::move(packageInfo))
{}

void FirebaseAnalyticsTelemetry::onAppOpened()
{
    m_client.logAppOpen();
    if (m_packageInfo) {
        m_client.setUserProperty(QStringLiteral("version"),
                                 m_packageInfo->version + QStringLiteral(" (") +
                                     m_packageInfo->buildNumber + QLatin1Char(')'));
    }
}

void FirebaseAnalyticsTelemetry::setUserInfo(const std::optional<QString> &userId)
{
    m_client.setUserId(userId);
}

void FirebaseAnalyticsTelemetry::setScreen(const std::optional<QString> &screenName)
{
    // The standard screen view with the name and no screen class; an absent name is sent null.
    QJsonObject parameters;
    parameters.insert(QStringLiteral("screen_name"),
                      screenName ? QJsonValue(*screenName) : QJsonValue());
    m_client.logEvent(QStringLiteral("screen_view"), parameters);
}

} // namespace halvane::services
