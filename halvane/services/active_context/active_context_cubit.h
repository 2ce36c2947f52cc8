#pragma once

#include "kestrum_core/state/cubit.h"

#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>

namespace kestrum::api {
class Swagger;
struct OrganizationDetail;
} // namespace kestrum::api
namespace kestrum::core {
class PreferencesStore;
}

namespace halvane::services {

enum class ActiveContextType { personal, organization };

struct ActiveContextState
{
    ActiveContextType type = ActiveContextType::personal;
    std::optional<QString> organizationSlug;
    std::optional<QString> organizationName;
    std::optional<QString> organizationLogo;
    // The user's role in the organization.
    std::optional<QString> role;

    bool operator==(const ActiveContextState &) const = default;
};

// Whether the user works in their personal space or within one organization, kept across
// runs under "active_context" and "active_org_slug". An organization that cannot be fetched
// leaves the previous context (personal at start) and the stored values as they are, so the
// next start tries again.
class ActiveContextCubit final : public kestrum::core::Cubit<ActiveContextState>
{
    Q_OBJECT
public:
    using FetchOrganization =
        std::function<QCoro::Task<kestrum::api::OrganizationDetail>(QString slug)>;

    static const QString kContextKey;
    static const QString kSlugKey;

    // Starts loadFromStorage at once.
    ActiveContextCubit(FetchOrganization fetch, kestrum::core::PreferencesStore &preferences,
                       QObject *parent = nullptr);

    // GET "/organizations/{slug}/" through the API client; throws ApiHttpException outside 2xx.
    [[nodiscard]] static FetchOrganization fetchFrom(kestrum::api::Swagger &swagger);

    QCoro::Task<void> loadFromStorage();
    // Never throws: a failed fetch publishes nothing.
    QCoro::Task<void> switchToOrganization(QString slug);

private:
    FetchOrganization m_fetch;
    kestrum::core::PreferencesStore &m_preferences;
};

} // namespace halvane::services
