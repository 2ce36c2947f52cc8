#pragma once

// Organizations, the customer search, users and account actions.
// One row per operation: method, path template, query keys in wire order (key=value: sent
// with that value unless the caller gives another), operation id; the answer and body types
// are the template arguments.

#include "kestrum_api/extensions/api_request.h"
#include "kestrum_api/extensions/api_response.h"
#include "kestrum_api/operations/service_operation.h"

#include <vector>

namespace kestrum::api {

struct ApiKey;
struct CoworkerProfile;
struct CoworkerProfileUpdate;
struct CoworkerValidateEmailExists;
struct CustomersGet_Response;
struct IndustryChoicesResponse;
struct OrganizationDetail;
struct OrganizationsGet_Response;
struct OrganizationsSlugDatasetsGet_Response;
struct OrganizationsSlugProjectsGet_Response;
struct OrganizationsSlugSlicesGet_Response;
struct PasswordChange;
struct PublicSignup;
struct SignupResponse;
struct User;
struct UsersUserUidApiKeysGet_Response;

namespace operations {

inline constexpr ServiceOperation<OrganizationsGet_Response> organizationsGet{
    {"organizationsGet", "GET", "/organizations/", "ordering,page,limit,order,reverse",
     "organizations_list"}};
inline constexpr ServiceOperation<OrganizationDetail> organizationsSlugGet{
    {"organizationsSlugGet", "GET", "/organizations/{slug}/", "", "organizations_read"}};
inline constexpr ServiceOperation<OrganizationsSlugDatasetsGet_Response>
    organizationsSlugDatasetsGet{
        {"organizationsSlugDatasetsGet", "GET", "/organizations/{slug}/datasets/",
         "name,data_type,status,visibility,industry,is_sequence,ordering,page,limit",
         "organizations_datasets_list"}};
inline constexpr ServiceOperation<OrganizationsSlugProjectsGet_Response>
    organizationsSlugProjectsGet{{"organizationsSlugProjectsGet", "GET",
                                  "/organizations/{slug}/projects/", "ordering,page,limit",
                                  "organizations_projects_list"}};
inline constexpr ServiceOperation<OrganizationsSlugSlicesGet_Response> organizationsSlugSlicesGet{
    {"organizationsSlugSlicesGet", "GET", "/organizations/{slug}/slices/", "ordering,page,limit",
     "organizations_slices_list"}};
inline constexpr ServiceOperation<IndustryChoicesResponse> organizationsIndustryChoicesGet{
    {"organizationsIndustryChoicesGet", "GET", "/organizations/industry-choices/",
     "ordering,page,limit", "organizations_industry_choices"}};
inline constexpr ServiceOperation<JsonValue> organizationsSlugLeavePost{
    {"organizationsSlugLeavePost", "POST", "/organizations/{slug}/leave/", "",
     "organizations_leave"}};
inline constexpr ServiceOperation<JsonValue> organizationsSlugMembersUserUidDelete{
    {"organizationsSlugMembersUserUidDelete", "DELETE", "/organizations/{slug}/members/{userUid}/",
     "", "organizations_remove"}};
inline constexpr ServiceOperation<CustomersGet_Response> customersGet{
    {"customersGet", "GET", "/customers/", "ordering,cursor,limit,q,dataset_uid,project_uid",
     "customers_list"}};
inline constexpr ServiceOperation<User> usersUidGet{
    {"usersUidGet", "GET", "/users/{uid}/", "", "users_read"}};
inline constexpr ServiceOperation<User, User> usersUidPatch{
    {"usersUidPatch", "PATCH", "/users/{uid}/", "", "users_partial_update"}};
inline constexpr ServiceOperation<User> usersUsernameGet{
    {"usersUsernameGet", "GET", "/users/{username}/", "", "users_read"}};
inline constexpr ServiceOperation<User> usersUsernameFollowPost{
    {"usersUsernameFollowPost", "POST", "/users/{username}/follow", "", "users_like"}};
inline constexpr ServiceOperation<User> usersUsernameUnfollowPost{
    {"usersUsernameUnfollowPost", "POST", "/users/{username}/unfollow", "", "users_unlike"}};
inline constexpr ServiceOperation<CoworkerProfile> usersUserUidCoworkerProfilePost{
    {"usersUserUidCoworkerProfilePost", "POST", "/users/{userUid}/coworker-profile/", "",
     "users_coworker-profile_create"}};
inline constexpr ServiceOperation<CoworkerProfileUpdate, CoworkerProfileUpdate>
    usersUserUidCoworkerProfilePatch{{"usersUserUidCoworkerProfilePatch", "PATCH",
                                      "/users/{userUid}/coworker-profile/", "",
                                      "users_coworker-profile_partial_update"}};
inline constexpr ServiceOperation<JsonValue, PasswordChange> usersPasswordChangePost{
    {"usersPasswordChangePost", "POST", "/users/password/change/", "",
     "users_password_change_create"}};
// Sign-in with an identity-provider id token; sent through the unauthenticated client.
inline constexpr ServiceOperation<JsonValue, FormBody> usersLoginPost{
    {"usersLoginPost", "POST", "/users/login/", "type", "users_login_create"}};
inline constexpr ServiceOperation<JsonValue> usersLogoutPost{
    {"usersLogoutPost", "POST", "/users/logout/", "", "users_logout_create"}};
inline constexpr ServiceOperation<SignupResponse, PublicSignup> signupPost{
    {"signupPost", "POST", "/signup/", "", "signup_create"}};
// The sign-up's e-mail verification; sent through the unauthenticated client.
inline constexpr ServiceOperation<JsonValue, JsonObject> signupEmailVerificationSendPost{
    {"signupEmailVerificationSendPost", "POST", "/signup/email-verification/send/", "",
     "signup_email-verification_send_create"}};
inline constexpr ServiceOperation<JsonValue, JsonObject> signupEmailVerificationVerifyPost{
    {"signupEmailVerificationVerifyPost", "POST", "/signup/email-verification/verify/", "",
     "signup_email-verification_verify_create"}};
inline constexpr ServiceOperation<CoworkerValidateEmailExists, CoworkerValidateEmailExists>
    coworkersEmailExistsPost{{"coworkersEmailExistsPost", "POST", "/coworkers/email-exists/", "",
                              "coworkers_email-exists_create"}};
inline constexpr ServiceOperation<UsersUserUidApiKeysGet_Response> usersUserUidApiKeysGet{
    {"usersUserUidApiKeysGet", "GET", "/users/{userUid}/api-keys/",
     "ordering,cursor,limit,order,reverse", "users_api-keys_list"}};
inline constexpr ServiceOperation<ApiKey, ApiKey> usersUserUidApiKeysPost{
    {"usersUserUidApiKeysPost", "POST", "/users/{userUid}/api-keys/", "", "users_api-keys_create"}};
inline constexpr ServiceOperation<JsonValue> usersUserUidApiKeysKeyUidDelete{
    {"usersUserUidApiKeysKeyUidDelete", "DELETE", "/users/{userUid}/api-keys/{keyUid}/", "",
     "users_api-keys_delete"}};

// Calls visit(operation) for every operation above, in table order.
template <typename Visit> void forEachAccountOperation(Visit &&visit)
{
    visit(organizationsGet);
    visit(organizationsSlugGet);
    visit(organizationsSlugDatasetsGet);
    visit(organizationsSlugProjectsGet);
    visit(organizationsSlugSlicesGet);
    visit(organizationsIndustryChoicesGet);
    visit(organizationsSlugLeavePost);
    visit(organizationsSlugMembersUserUidDelete);
    visit(customersGet);
    visit(usersUidGet);
    visit(usersUidPatch);
    visit(usersUsernameGet);
    visit(usersUsernameFollowPost);
    visit(usersUsernameUnfollowPost);
    visit(usersUserUidCoworkerProfilePost);
    visit(usersUserUidCoworkerProfilePatch);
    visit(usersPasswordChangePost);
    visit(usersLoginPost);
    visit(usersLogoutPost);
    visit(signupPost);
    visit(signupEmailVerificationSendPost);
    visit(signupEmailVerificationVerifyPost);
    visit(coworkersEmailExistsPost);
    visit(usersUserUidApiKeysGet);
    visit(usersUserUidApiKeysPost);
    visit(usersUserUidApiKeysKeyUidDelete);
}

} // namespace operations
} // namespace kestrum::api
