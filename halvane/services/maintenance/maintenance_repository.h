#pragma once

#include "halvane/services/maintenance/maintenance_status.h"

#include <QUrl>

#include <QCoroTask>

#include <chrono>

class QNetworkAccessManager;

namespace halvane::services {

// Reads the maintenance status from the service's unauthenticated endpoint. Its requests go
// through the network manager it is given, past the API client: no credential header and no
// version parameter.
class MaintenanceRepository
{
public:
    static constexpr std::chrono::milliseconds kTimeout{std::chrono::seconds(10)};

    MaintenanceRepository(QNetworkAccessManager &network, QUrl apiBaseUrl,
                          std::chrono::milliseconds timeout = kTimeout);

    // GET <base>/maintenance-status/. Throws std::runtime_error("Failed to fetch maintenance
    // status: <code>") for a status other than 200, and for a time-out, a connection error or
    // an unreadable body.
    QCoro::Task<MaintenanceStatus> fetchStatus();

private:
    QNetworkAccessManager &m_network;
    QUrl m_apiBaseUrl;
    std::chrono::milliseconds m_timeout;
};

} // namespace halvane::services
