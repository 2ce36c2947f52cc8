#pragma once

#include "halvane/services/maintenance/maintenance_status.h"

#include <QCoroTask>

#include <chrono>

namespace kestrum::api {
class Swagger;
}

namespace halvane::services {

// Reads the maintenance status from the service's unauthenticated endpoint, through the
// unauthenticated API client: no credential header and no version parameter.
class MaintenanceRepository
{
public:
    static constexpr std::chrono::milliseconds kTimeout{std::chrono::seconds(10)};

    explicit MaintenanceRepository(kestrum::api::Swagger &unauthenticatedApi,
                                   std::chrono::milliseconds timeout = kTimeout);

    // GET <base>/maintenance-status/. Throws std::runtime_error("Failed to fetch maintenance
    // status: <code>") for a status other than 200 and for an unreadable body, and the
    // client's ApiHttpException for a time-out, a connection error or a body over 1 MiB.
    QCoro::Task<MaintenanceStatus> fetchStatus();

private:
    kestrum::api::Swagger &m_unauthenticatedApi;
    std::chrono::milliseconds m_timeout;
};

} // namespace halvane::services
