#include "kestrum_common/login/auth_otp_login_repository.h"

#include "kestrum_api/extensions/api_http_exception.h"
#include "kestrum_api/models/coworker_validate_email_exists.h"
#include "kestrum_api/operations/account_operations.h"
#include "kestrum_api/operations/operation_call.h"

#include <stdexcept>

namespace kestrum::common {

QCoro::Task<bool> EmailLoginRepository::validateEmailExists(QString email)
{
    if (!m_api)
        throw std::logic_error("The e-mail check needs the service's API client");
    api::CoworkerValidateEmailExists body;
    body.email = email;
    auto sending =
        api::callOperation(*m_api, api::operations::coworkersEmailExistsPost, {}, {}, body);
    const auto response = co_await sending;
    if (!response.isSuccessful())
        throw api::ApiHttpException(response.statusCode, response.error.value_or(QString()));
    if (!response.body || !response.body->exists)
        throw std::runtime_error("The e-mail check answered without \"exists\"");
    co_return *response.body->exists;
}

} // namespace kestrum::common
