#include "halvane/services/maintenance/maintenance_repository.h"

#include "kestrum_api/extensions/swagger.h"
#include "kestrum_api/operations/operation_request.h"
#include "kestrum_api/operations/service_operations.h"

#include <stdexcept>

namespace halvane::services {
namespace {

// A status is a few hundred bytes; a far larger body is cut off rather than buffered.
constexpr qint64 kMaxMaintenanceBodyBytes = 1024 * 1024;

} // namespace

MaintenanceRepository::MaintenanceRepository(kestrum::api::Swagger &unauthenticatedApi,
                                             std::chrono::milliseconds timeout)
    : m_unauthenticatedApi(unauthenticatedApi), m_timeout(timeout)
{}

QCoro::Task<MaintenanceStatus> MaintenanceRepository::fetchStatus()
{
    kestrum::api::ApiRequest request = kestrum::api::buildOperationRequest(
        m_unauthenticatedApi, kestrum::api::operations::maintenanceStatusGet.spec, {}, {});
    request.timeout = m_timeout;
    request.maxResponseBytes = kMaxMaintenanceBodyBytes;
    auto fetching = m_unauthenticatedApi.execute(std::move(request));
    const kestrum::api::ApiRawResponse response = co_await fetching;
    if (response.statusCode != 200)
        throw std::runtime_error("Failed to fetch maintenance status: " +
                                 std::to_string(response.statusCode));
    co_return MaintenanceStatus::fromJson(response.body);
}

} // namespace halvane::services
