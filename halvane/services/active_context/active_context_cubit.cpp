#include "halvane/services/active_context/active_context_cubit.h"

#include "kestrum_api/extensions/api_response_handler.h"
#include "kestrum_api/models/organization_detail.h"
#include "kestrum_api/operations/account_operations.h"
#include "kestrum_api/operations/operation_call.h"
#include "kestrum_core/preferences/preferences_store.h"

#include <QPointer>

#include <stdexcept>

namespace halvane::services {

const QString ActiveContextCubit::kContextKey = QStringLiteral("active_context");
const QString ActiveContextCubit::kSlugKey = QStringLiteral("active_org_slug");

ActiveContextCubit::ActiveContextCubit(FetchOrganization fetch,
                                       kestrum::core::PreferencesStore &preferences,
                                       QObject *parent)
    : Cubit(ActiveContextState{}, parent), m_fetch(std::move(fetch)), m_preferences(preferences)
{
    loadFromStorage();
}

ActiveContextCubit::FetchOrganization ActiveContextCubit::fetchFrom(kestrum::api::Swagger &swagger)
{
    return [&swagger](QString slug) -> QCoro::Task<kestrum::api::OrganizationDetail> {
        auto call = kestrum::api::callOperation(
            swagger, kestrum::api::operations::organizationsSlugGet, kestrum::api::PathArgs{slug});
        const auto response = co_await std::move(call);
        const auto body = kestrum::api::ApiResponseHandler::successBody(response);
        if (!body)
            throw std::runtime_error("The organization answer has no body");
        co_return *body;
    };
}

QCoro::Task<void> ActiveContextCubit::loadFromStorage()
{
    QPointer<ActiveContextCubit> self(this);
    std::optional<QString> slug;
    try {
        if (m_preferences.getString(kContextKey) == QStringLiteral("organization"))
            slug = m_preferences.getString(kSlugKey);
    } catch (...) {
        slug.reset();
    }
    if (slug) {
        auto switching = switchToOrganization(*slug);
        co_await std::move(switching);
        co_return;
    }
    if (self && !isClosed())
        emit(ActiveContextState{});
}

QCoro::Task<void> ActiveContextCubit::switchToOrganization(QString slug)
{
    QPointer<ActiveContextCubit> self(this);
    try {
        auto fetching = m_fetch(slug);
        const kestrum::api::OrganizationDetail organization = co_await std::move(fetching);
        if (!self || isClosed())
            co_return;
        ActiveContextState next;
        next.type = ActiveContextType::organization;
        next.organizationSlug = organization.slug;
        next.organizationName = organization.name;
        next.organizationLogo = organization.logo;
        next.role = organization.role;
        emit(next);
        m_preferences.setString(kContextKey, QStringLiteral("organization"));
        m_preferences.setString(kSlugKey, organization.slug);
    } catch (...) {
        // A failed fetch or write leaves the context and the stored values as they were.
    }
}

} // namespace halvane::services
