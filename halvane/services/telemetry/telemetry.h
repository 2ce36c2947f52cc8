#pragma once

#include <QString>

#include <optional>

namespace halvane::services {

// The analytics sink: app starts, screen views and the signed-in user.
class Telemetry
{
public:
    virtual ~Telemetry() = default;

    // The app-open event, then the "version" user property once the package is known.
    virtual void onAppOpened() = 0;
    // Nothing clears the analytics user.
    virtual void setUserInfo(const std::optional<QString> &userId) = 0;
    virtual void setScreen(const std::optional<QString> &screenName) = 0;
};

} // namespace halvane::services
