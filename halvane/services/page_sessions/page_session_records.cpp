#include "halvane/services/page_sessions/page_session_records.h"
#include "kestrum_core/json/outside_json.h"

#include <nlohmann/json.hpp>

#include <QJsonDocument>

#include <stdexcept>

namespace halvane::services {
namespace {

using Json = nlohmann::ordered_json;

Json parseObject(const QByteArray &text, const char *what)
{
    std::optional<Json> json = kestrum::core::tryParseOutsideJson(kestrum::core::jsonTextOf(text));
    if (!json || !json->is_object())
        throw std::runtime_error(std::string("Stored ") + what + " is not a JSON object");
    return std::move(*json);
}

[[noreturn]] void badKey(const char *what, const char *key)
{
    throw std::runtime_error(std::string("Stored ") + what + ": \"" + key +
                             "\" is missing or has the wrong type");
}

QString text(const Json &object, const char *what, const char *key)
{
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string())
        badKey(what, key);
    return QString::fromStdString(it->get<std::string>());
}

std::optional<QString> optionalText(const Json &object, const char *what, const char *key)
{
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return std::nullopt;
    if (!it->is_string())
        badKey(what, key);
    return QString::fromStdString(it->get<std::string>());
}

qint64 integer(const Json &object, const char *what, const char *key)
{
    const auto it = object.find(key);
    if (it == object.end() || !it->is_number_integer())
        badKey(what, key);
    return it->get<qint64>();
}

Json textOrNull(const std::optional<QString> &value)
{
    return value ? Json(value->toStdString()) : Json(nullptr);
}

} // namespace

QByteArray pageSessionEntryToJson(const PageSessionTrackerRepositoryNewScreensEntry &entry)
{
    Json json = Json::object();
    json["sessionUid"] = entry.sessionUid.toStdString();
    json["screenName"] = entry.screenInfo.name.toStdString();
    if (entry.screenInfo.properties) {
        const QByteArray properties =
            QJsonDocument(*entry.screenInfo.properties).toJson(QJsonDocument::Compact);
        json["properties"] = Json::parse(properties.constBegin(), properties.constEnd());
    } else {
        json["properties"] = nullptr;
    }
    json["startTime"] = entry.startTime;
    json["appInstanceToken"] = textOrNull(entry.appInstanceToken);
    json["authSessionHash"] = textOrNull(entry.authSessionHash);
    return QByteArray::fromStdString(json.dump());
}

PageSessionTrackerRepositoryNewScreensEntry pageSessionEntryFromJson(const QByteArray &text_)
{
    constexpr const char *what = "page session";
    const Json json = parseObject(text_, what);
    PageSessionTrackerRepositoryNewScreensEntry entry;
    entry.sessionUid = text(json, what, "sessionUid");
    entry.screenInfo.name = text(json, what, "screenName");
    const auto properties = json.find("properties");
    if (properties != json.end() && !properties->is_null()) {
        if (!properties->is_object())
            badKey(what, "properties");
        entry.screenInfo.properties =
            QJsonDocument::fromJson(QByteArray::fromStdString(properties->dump())).object();
    }
    entry.startTime = integer(json, what, "startTime");
    entry.appInstanceToken = optionalText(json, what, "appInstanceToken");
    entry.authSessionHash = optionalText(json, what, "authSessionHash");
    return entry;
}

QByteArray
pageSessionDurationToJson(const PageSessionTrackerRepositorySessionDurationChange &change)
{
    Json json = Json::object();
    json["uid"] = change.uid.toStdString();
    json["ms"] = change.ms;
    json["time"] = change.time;
    return QByteArray::fromStdString(json.dump());
}

PageSessionTrackerRepositorySessionDurationChange
pageSessionDurationFromJson(const QByteArray &text_)
{
    constexpr const char *what = "page session duration";
    const Json json = parseObject(text_, what);
    return {text(json, what, "uid"), integer(json, what, "ms"), integer(json, what, "time")};
}

} // namespace halvane::services
