#include "halvane/services/licenses/licenses_repository.h"

#include "kestrum_api/extensions/api_response_handler.h"
#include "kestrum_api/models/licenses_get_response.h"
#include "kestrum_api/operations/operation_call.h"
#include "kestrum_api/operations/service_operations.h"

#include <stdexcept>

namespace halvane::services {

LicensesRepository::LicensesRepository(kestrum::api::Swagger &swagger) : m_swagger(swagger) {}

QCoro::Task<LicensePage> LicensesRepository::getLicenses()
{
    auto call = kestrum::api::callOperation(m_swagger, kestrum::api::operations::licensesGet);
    const auto response = co_await std::move(call);
    const auto body = kestrum::api::ApiResponseHandler::successBody(response);
    if (!body)
        throw std::runtime_error("The licence list answer has no body");
    co_return LicensePage{body->previous, body->next, body->results};
}

} // namespace halvane::services
