#include "platform/crash_reporter/crash_reporter.h"

#include "platform/console/console_print.h"
#include "platform/console/url_scrub.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QRandomGenerator>
#include <QUuid>

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace platform {
namespace {

constexpr auto kClientName = "halvane-crash-reporter/1.0";

std::string utf8(const QString &text)
{
    return text.toStdString();
}

nlohmann::ordered_json eventToJson(const CrashEvent &event)
{
    nlohmann::ordered_json json;
    json["event_id"] = utf8(event.eventId);
    json["timestamp"] = utf8(event.timestamp.toUTC().toString(Qt::ISODateWithMs));
    json["platform"] = "native";
    json["level"] = utf8(event.level);
    json["environment"] = utf8(event.environment);
    if (event.message)
        json["message"] = {{"formatted", utf8(*event.message)}};
    if (event.exceptions) {
        auto values = nlohmann::ordered_json::array();
        for (const auto &exception : *event.exceptions) {
            nlohmann::ordered_json item;
            item["type"] = utf8(exception.type);
            if (exception.value)
                item["value"] = utf8(*exception.value);
            if (!exception.stackTrace.isEmpty())
                item["stacktrace"] = {{"raw", utf8(exception.stackTrace)}};
            values.push_back(std::move(item));
        }
        json["exception"] = {{"values", std::move(values)}};
    }
    if (event.user)
        json["user"] = {{"id", utf8(event.user->id)}, {"username", utf8(event.user->username)}};
    auto crumbs = nlohmann::ordered_json::array();
    for (const auto &crumb : event.breadcrumbs) {
        crumbs.push_back({{"timestamp", utf8(crumb.timestamp.toUTC().toString(Qt::ISODateWithMs))},
                          {"category", utf8(crumb.category)},
                          {"level", utf8(crumb.level)},
                          {"message", utf8(crumb.message)}});
    }
    json["breadcrumbs"] = {{"values", std::move(crumbs)}};
    return json;
}

void removeUrlSecrets(CrashEvent &event)
{
    if (event.message)
        event.message = withoutUrlSecrets(*event.message);
    if (event.exceptions) {
        for (CrashException &exception : *event.exceptions) {
            exception.type = withoutUrlSecrets(exception.type);
            if (exception.value)
                exception.value = withoutUrlSecrets(*exception.value);
            exception.stackTrace = withoutUrlSecrets(exception.stackTrace);
        }
    }
    for (CrashBreadcrumb &crumb : event.breadcrumbs)
        crumb.message = withoutUrlSecrets(crumb.message);
}

} // namespace

CrashDsn CrashDsn::parse(const QString &dsn)
{
    const QUrl url(dsn, QUrl::StrictMode);
    const QString path = url.path();
    const int lastSlash = path.lastIndexOf(QLatin1Char('/'));
    const QString projectId = lastSlash >= 0 ? path.mid(lastSlash + 1) : QString();
    if (!url.isValid() ||
        (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")) ||
        url.host().isEmpty() || url.userName().isEmpty() || projectId.isEmpty()) {
        // The DSN holds a key: never repeat it in the error.
        throw std::invalid_argument("Invalid crash-reporting DSN");
    }
    CrashDsn result;
    result.publicKey = url.userName();
    QUrl store;
    store.setScheme(url.scheme());
    store.setHost(url.host());
    if (url.port() != -1)
        store.setPort(url.port());
    store.setPath(path.left(lastSlash) + QStringLiteral("/api/") + projectId +
                  QStringLiteral("/store/"));
    result.storeUrl = store;
    return result;
}

CrashReporter::CrashReporter(QObject *parent)
    : QObject(parent), m_random([] { return QRandomGenerator::global()->generateDouble(); })
{}

CrashReporter::~CrashReporter()
{
    stop();
}

void CrashReporter::start(CrashReporterOptions options, const std::function<void()> &appRunner)
{
    std::optional<CrashDsn> dsn;
    if (!options.dsn.isEmpty())
        dsn = CrashDsn::parse(options.dsn);
    m_options = std::move(options);
    m_dsn = std::move(dsn);
    m_started = true;

    QPointer<CrashReporter> self(this);
    setDebugPrintSink([self](const QString &line) {
        if (self)
            self->addBreadcrumb(line);
    });
    m_ownsDebugPrint = true;

    if (appRunner)
        appRunner();
}

void CrashReporter::stop()
{
    if (m_ownsDebugPrint) {
        setDebugPrintSink({});
        m_ownsDebugPrint = false;
    }
}

void CrashReporter::addBreadcrumb(const QString &message, const QString &category,
                                  const QString &level)
{
    // With reporting off the breadcrumbs would never travel anywhere.
    if (!m_dsn)
        return;
    m_breadcrumbs.append(
        {QDateTime::currentDateTimeUtc(), category, level, withoutUrlSecrets(message)});
    while (m_breadcrumbs.size() > kMaxBreadcrumbs)
        m_breadcrumbs.removeFirst();
}

void CrashReporter::setUser(std::optional<CrashUser> user)
{
    m_user = std::move(user);
}

void CrashReporter::setRandomSource(std::function<double()> random)
{
    m_random = std::move(random);
}

std::optional<QString> CrashReporter::captureException(const CrashException &exception)
{
    CrashEvent event;
    event.level = QStringLiteral("error");
    event.exceptions = QList<CrashException>{exception};
    return send(std::move(event));
}

std::optional<QString> CrashReporter::captureMessage(const QString &message, const QString &level)
{
    CrashEvent event;
    event.level = level;
    event.message = message;
    return send(std::move(event));
}

std::optional<QString> CrashReporter::send(CrashEvent event)
{
    if (!m_started || !m_dsn)
        return std::nullopt;
    if (m_options.sampleRate < 1.0 && !(m_random() < m_options.sampleRate))
        return std::nullopt;

    event.eventId = QUuid::createUuid().toString(QUuid::Id128);
    event.timestamp = QDateTime::currentDateTimeUtc();
    event.environment = m_options.environment;
    event.user = m_user;
    event.breadcrumbs = m_breadcrumbs;
    if (m_options.beforeSend) {
        std::optional<CrashEvent> filtered;
        try {
            filtered = m_options.beforeSend(std::move(event));
        } catch (...) {
            return std::nullopt;
        }
        if (!filtered)
            return std::nullopt;
        event = std::move(*filtered);
    }

    // Last, so that neither the caller nor the before-send filter can bring a signed link in.
    removeUrlSecrets(event);

    if (!m_network)
        m_network = new QNetworkAccessManager(this);
    QNetworkRequest request(m_dsn->storeUrl);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    request.setRawHeader("X-Sentry-Auth",
                         QStringLiteral("Sentry sentry_version=7, sentry_client=%1, sentry_key=%2")
                             .arg(QLatin1String(kClientName), m_dsn->publicKey)
                             .toUtf8());
    request.setTransferTimeout(30000);
    const auto body = QByteArray::fromStdString(eventToJson(event).dump());
    QNetworkReply *reply = m_network->post(request, body);
    const QString eventId = event.eventId;
    connect(reply, &QNetworkReply::finished, this, [this, reply, eventId] {
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const bool delivered =
            reply->error() == QNetworkReply::NoError && status >= 200 && status < 300;
        reply->deleteLater();
        Q_EMIT eventSent(eventId, delivered);
    });
    return eventId;
}

} // namespace platform
