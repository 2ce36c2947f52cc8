#include "platform/analytics/analytics_client.h"

#include <nlohmann/json.hpp>

#include <QDateTime>
#include <QFile>
#include <QJsonDocument>

#include <algorithm>

namespace platform {
namespace {

using Json = nlohmann::ordered_json;

Json toJson(const QJsonObject &object)
{
    const QByteArray text = QJsonDocument(object).toJson(QJsonDocument::Compact);
    return Json::parse(text.constBegin(), text.constEnd());
}

} // namespace

AnalyticsClient::AnalyticsClient() = default;
AnalyticsClient::~AnalyticsClient() = default;

bool AnalyticsClient::isValidName(const QString &name)
{
    if (name.isEmpty() || name.size() > kMaxNameLength)
        return false;
    const auto ascii = [](QChar c) { return c.unicode() < 128; };
    if (!ascii(name.front()) || !name.front().isLetter())
        return false;
    return std::all_of(name.begin(), name.end(), [&ascii](QChar c) {
        return ascii(c) && (c.isLetterOrNumber() || c == QLatin1Char('_'));
    });
}

void AnalyticsClient::setLogFile(const QString &path)
{
    m_logFile = path;
}

bool AnalyticsClient::logEvent(const QString &name, const QJsonObject &parameters)
{
    if (!isValidName(name)) {
        ++m_refused;
        return false;
    }
    append(AnalyticsEvent{name, parameters, QDateTime::currentMSecsSinceEpoch(), m_userId});
    return true;
}

void AnalyticsClient::logAppOpen()
{
    logEvent(QStringLiteral("app_open"));
}

void AnalyticsClient::logScreenView(const QString &screenName)
{
    logEvent(QStringLiteral("screen_view"),
             QJsonObject{{QStringLiteral("screen_name"), screenName}});
}

void AnalyticsClient::setUserId(const std::optional<QString> &userId)
{
    m_userId = userId;
}

bool AnalyticsClient::setUserProperty(const QString &name, const std::optional<QString> &value)
{
    if (!isValidName(name)) {
        ++m_refused;
        return false;
    }
    if (value)
        m_userProperties[name] = *value;
    else
        m_userProperties.erase(name);
    return true;
}

std::vector<AnalyticsEvent> AnalyticsClient::events() const
{
    return {m_events.begin(), m_events.end()};
}

void AnalyticsClient::append(AnalyticsEvent event)
{
    if (!m_logFile.isEmpty()) {
        QFile file(m_logFile);
        if (file.open(QIODevice::WriteOnly | QIODevice::Append)) {
            Json line = Json::object();
            line["name"] = event.name.toStdString();
            line["parameters"] = toJson(event.parameters);
            line["timestamp_ms"] = event.timestampMs;
            line["user_id"] = event.userId ? Json(event.userId->toStdString()) : Json(nullptr);
            Json properties = Json::object();
            for (const auto &[key, value] : m_userProperties)
                properties[key.toStdString()] = value.toStdString();
            line["user_properties"] = std::move(properties);
            file.write(QByteArray::fromStdString(line.dump()) + '\n');
        }
    }
    m_events.push_back(std::move(event));
    while (m_events.size() > kMaxKeptEvents)
        m_events.pop_front();
}

} // namespace platform
