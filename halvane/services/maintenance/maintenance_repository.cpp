#include "halvane/services/maintenance/maintenance_repository.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <QTimer>

#include <QCoroNetworkReply>

#include <memory>
#include <stdexcept>

namespace halvane::services {
namespace {

constexpr qint64 kMaxBodyBytes = 1024 * 1024;

} // namespace

MaintenanceRepository::MaintenanceRepository(QNetworkAccessManager &network, QUrl apiBaseUrl,
                                             std::chrono::milliseconds timeout)
    : m_network(network), m_apiBaseUrl(std::move(apiBaseUrl)), m_timeout(timeout)
{}

QCoro::Task<MaintenanceStatus> MaintenanceRepository::fetchStatus()
{
    QString base = m_apiBaseUrl.toString();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    QNetworkRequest request(QUrl(base + QStringLiteral("/maintenance-status/")));
    request.setTransferTimeout(static_cast<int>(m_timeout.count()));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    std::unique_ptr<QNetworkReply> reply(m_network.get(request));
    // The limit covers the whole exchange, not only silences; a body far larger than a status
    // is cut off rather than buffered.
    auto timedOut = std::make_shared<bool>(false);
    QTimer::singleShot(m_timeout, reply.get(), [reply = reply.get(), timedOut] {
        *timedOut = true;
        reply->abort();
    });
    QObject::connect(reply.get(), &QNetworkReply::downloadProgress, reply.get(),
                     [reply = reply.get()](qint64 received, qint64) {
                         if (received > kMaxBodyBytes)
                             reply->abort();
                     });
    co_await qCoro(reply.get()).waitForFinished();
    if (*timedOut)
        throw std::runtime_error("Maintenance status request timed out");
    const QVariant statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!statusAttribute.isValid() || reply->error() == QNetworkReply::OperationCanceledError)
        throw std::runtime_error(reply->errorString().toStdString());
    const int status = statusAttribute.toInt();
    if (status != 200)
        throw std::runtime_error("Failed to fetch maintenance status: " + std::to_string(status));
    const QByteArray body = reply->readAll();
    co_return MaintenanceStatus::fromJson(body);
}

} // namespace halvane::services
