#include "kestrum_common/users/common_user.h"

#include "kestrum_api/models/coworker_profile.h"
#include "kestrum_common/users/user_access_rights.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace kestrum::common {

CommonUser::CommonUser(api::User user) : m_user(std::move(user)) {}

QString CommonUser::uid() const
{
    if (!m_user.uid)
        throw std::logic_error("The signed-in user has no uid");
    return *m_user.uid;
}

api::JsonObject CommonUser::trainingResults() const
{
    const auto &profile = m_user.coworkerProfile;
    if (profile && profile->trainingResults && profile->trainingResults->json().is_object())
        return api::JsonObject(profile->trainingResults->json());
    return api::JsonObject();
}

bool CommonUser::shouldSeeNotEditedAnnotations() const
{
    return user_access::isStaffOrHvQcReviewer(m_user);
}

bool shouldHighlightDuplicated2dPolylinePoints(const std::optional<CommonUser> &user)
{
    if (!user)
        return false;
    return user->isStaff().value_or(false) || user->hasAnnotatorProfile();
}

bool shouldShowPolylineArrows(const std::optional<CommonUser> &user)
{
    return user && user->isStaff().value_or(false);
}

} // namespace kestrum::common
