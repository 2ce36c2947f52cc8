#pragma once

#include "halvane/services/telemetry/app_package_info.h"
#include "halvane/services/telemetry/telemetry.h"

namespace platform {
class AnalyticsClient;
}

namespace halvane::services {

// The analytics sink over our analytics client.
class FirebaseAnalyticsTelemetry final : public Telemetry
{
public:
    // packageInfo is nothing when the platform could not tell.
    FirebaseAnalyticsTelemetry(platform::AnalyticsClient &client,
                               std::optional<AppPackageInfo> packageInfo);

    void onAppOpened() override;
    void setUserInfo(const std::optional<QString> &userId) override;
    void setScreen(const std::optional<QString> &screenName) override;

private:
    platform::AnalyticsClient &m_client;
    std::optional<AppPackageInfo> m_packageInfo;
};

} // namespace halvane::services
