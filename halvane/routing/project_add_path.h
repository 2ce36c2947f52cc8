#pragma once

#include "halvane/routing/content_paths.h"
#include "halvane/routing/query_map.h"

#include <QJsonObject>

#include <optional>

namespace halvane {

class RouteReading;

// The new-project wizard, optionally starting from a draft project graph. The graph is held
// in its draft JSON form, which is all the address needs.
class ProjectsAddPath final : public ProfileContentPath
{
    HALVANE_ROUTE_PATH(ProjectsAddPath)
public:
    explicit ProjectsAddPath(ProfilePath profile,
                             std::optional<QJsonObject> productionLine = std::nullopt)
        : ProfileContentPath(std::move(profile)), m_productionLine(std::move(productionLine))
    {}
    // The graph of the "pl" value when it is a JSON object; nothing for anything else.
    [[nodiscard]] static ProjectsAddPath parseQuery(const ProfilePath &profile,
                                                    const QueryMap &query);
    // The path of an address: parseQuery of its query (a key given more often is a list).
    [[nodiscard]] static ProjectsAddPath fromReading(ProfilePath profile,
                                                     const RouteReading &reading);
    [[nodiscard]] const std::optional<QJsonObject> &productionLine() const
    {
        return m_productionLine;
    }
    [[nodiscard]] QString fullUrl() const override;
    [[nodiscard]] QString screenName() const override;
    [[nodiscard]] PageSessionTrackerScreenInfo screenInfoForAnalytics() const override;
    [[nodiscard]] QVariantList props() const override;

private:
    std::optional<QJsonObject> m_productionLine;
};

} // namespace halvane
