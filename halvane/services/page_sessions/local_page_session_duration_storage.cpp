#include "halvane/services/page_sessions/local_page_session_duration_storage.h"

#include "kestrum_core/preferences/preferences_store.h"
#include "kestrum_telemetry/kestrum_telemetry_logger.h"
#include "kestrum_core/json/outside_json.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace halvane::services {
namespace {

using Json = nlohmann::ordered_json;

void reportDropped(const QString &key, const QString &reason)
{
    kestrum::telemetry::debugPrintAndCaptureMessage(
        QStringLiteral("Dropped an undecodable page-session record under \"%1\": %2")
            .arg(key, reason));
}

// The stored array; a value that is not a JSON array is reported and read as empty.
Json readArray(const QString &key, const std::optional<QString> &stored)
{
    if (!stored)
        return Json::array();
    const std::string text = stored->toStdString();
    std::optional<Json> json = kestrum::core::tryParseOutsideJson(text);
    if (!json || !json->is_array()) {
        reportDropped(key, QStringLiteral("the value is not a JSON array"));
        return Json::array();
    }
    return std::move(*json);
}

std::optional<quint32> trackerIdFrom(const QString &digits)
{
    if (digits.isEmpty() || !std::all_of(digits.begin(), digits.end(),
                                         [](QChar c) { return c.isDigit() && c.unicode() < 128; }))
        return std::nullopt;
    bool ok = false;
    const qulonglong value = digits.toULongLong(&ok);
    if (!ok || value > 0xFFFFFFFFull)
        return std::nullopt;
    return static_cast<quint32>(value);
}

CachedTrackerInfo &infoFor(std::vector<CachedTrackerInfo> &infos, quint32 trackerId)
{
    const auto it =
        std::find_if(infos.begin(), infos.end(), [trackerId](const CachedTrackerInfo &info) {
            return info.trackerId == trackerId;
        });
    if (it != infos.end())
        return *it;
    infos.push_back(CachedTrackerInfo{trackerId, {}, {}});
    return infos.back();
}

QString dumpText(const Json &json)
{
    return QString::fromStdString(json.dump());
}

} // namespace

const QString LocalPageSessionDurationStorage::kScreensKeyPrefix =
    QStringLiteral("LocalSessionStorage screens: v1");
const QString LocalPageSessionDurationStorage::kDurationsKeyPrefix =
    QStringLiteral("LocalSessionStorage durations v1: ");

LocalPageSessionDurationStorage::LocalPageSessionDurationStorage(
    kestrum::core::PreferencesStoreAsync &store)
    : m_store(store)
{}

LocalPageSessionDurationStorage::~LocalPageSessionDurationStorage()
{
    *m_alive = false;
}

QString LocalPageSessionDurationStorage::screensKey(quint32 trackerId)
{
    return kScreensKeyPrefix + QString::number(trackerId);
}

QString LocalPageSessionDurationStorage::durationsKey(quint32 trackerId)
{
    return kDurationsKeyPrefix + QString::number(trackerId);
}

QCoro::Task<void>
LocalPageSessionDurationStorage::addNewScreen(PageSessionTrackerRepositoryNewScreensEntry entry,
                                              quint32 trackerId)
{
    auto appending = appendScreens(screensKey(trackerId), {pageSessionEntryToJson(entry)});
    co_await std::move(appending);
}

QCoro::Task<void> LocalPageSessionDurationStorage::changeSessionDuration(
    PageSessionTrackerRepositorySessionDurationChange change, quint32 trackerId)
{
    auto merging = mergeDurations(durationsKey(trackerId), {std::move(change)}, true);
    co_await std::move(merging);
}

QCoro::Task<void> LocalPageSessionDurationStorage::appendScreens(QString key,
                                                                 std::vector<QByteArray> records)
{
    const auto alive = m_alive;
    auto locking = m_locks.acquire(key);
    co_await std::move(locking);
    if (!*alive)
        co_return;
    PreferenceKeyGuard guard(m_locks, key, alive);
    auto reading = m_store.getString(key);
    const std::optional<QString> stored = co_await std::move(reading);
    if (!*alive)
        co_return;
    Json array = readArray(key, stored);
    for (const QByteArray &record : records)
        array.push_back(Json::parse(record.constBegin(), record.constEnd()));
    auto writing = m_store.setString(key, dumpText(array));
    co_await std::move(writing);
}

QCoro::Task<void> LocalPageSessionDurationStorage::mergeDurations(
    QString key, std::vector<PageSessionTrackerRepositorySessionDurationChange> changes,
    bool replaceExisting)
{
    const auto alive = m_alive;
    auto locking = m_locks.acquire(key);
    co_await std::move(locking);
    if (!*alive)
        co_return;
    PreferenceKeyGuard guard(m_locks, key, alive);
    auto reading = m_store.getString(key);
    const std::optional<QString> stored = co_await std::move(reading);
    if (!*alive)
        co_return;
    Json array = readArray(key, stored);
    for (const auto &change : changes) {
        const std::string uid = change.uid.toStdString();
        auto existing = std::find_if(array.begin(), array.end(), [&uid](const Json &record) {
            return record.is_object() && record.contains("uid") && record["uid"] == uid;
        });
        if (existing == array.end()) {
            array.push_back(Json::parse(pageSessionDurationToJson(change).toStdString()));
        } else if (replaceExisting) {
            (*existing)["ms"] = change.ms;
            (*existing)["time"] = change.time;
        }
    }
    auto writing = m_store.setString(key, dumpText(array));
    co_await std::move(writing);
}

QCoro::Task<std::vector<CachedTrackerInfo>>
LocalPageSessionDurationStorage::popCachedDataForAllTrackers()
{
    const auto alive = m_alive;
    std::vector<CachedTrackerInfo> infos;
    auto listing = m_store.getKeys();
    const QStringList keys = co_await std::move(listing);
    for (const QString &key : keys) {
        if (!*alive)
            co_return infos;
        if (!key.startsWith(kDurationsKeyPrefix) && !key.startsWith(kScreensKeyPrefix))
            continue;
        auto popping = popKey(key, infos);
        co_await std::move(popping);
    }
    co_return infos;
}

QCoro::Task<void> LocalPageSessionDurationStorage::popKey(QString key,
                                                          std::vector<CachedTrackerInfo> &infos)
{
    const auto alive = m_alive;
    auto locking = m_locks.acquire(key);
    co_await std::move(locking);
    if (!*alive)
        co_return;
    PreferenceKeyGuard guard(m_locks, key, alive);
    const bool durations = key.startsWith(kDurationsKeyPrefix);
    const QString rest = key.mid((durations ? kDurationsKeyPrefix : kScreensKeyPrefix).size());
    auto reading = m_store.getString(key);
    const std::optional<QString> stored = co_await std::move(reading);
    if (!*alive)
        co_return;
    const std::optional<quint32> trackerId = trackerIdFrom(rest);
    if (!trackerId) {
        reportDropped(key, QStringLiteral("the tracker id is not a decimal number"));
    } else {
        const Json array = readArray(key, stored);
        CachedTrackerInfo &info = infoFor(infos, *trackerId);
        for (const Json &record : array) {
            const QByteArray text = QByteArray::fromStdString(record.dump());
            try {
                if (durations)
                    info.durations.push_back(pageSessionDurationFromJson(text));
                else
                    info.screens.push_back(pageSessionEntryFromJson(text));
            } catch (const std::exception &error) {
                reportDropped(key, QString::fromUtf8(error.what()));
            }
        }
    }
    auto removing = m_store.remove(key);
    co_await std::move(removing);
}

QCoro::Task<void>
LocalPageSessionDurationStorage::storeDataThatWasNotSent(std::vector<CachedTrackerInfo> infos)
{
    const auto alive = m_alive;
    for (CachedTrackerInfo &info : infos) {
        if (!*alive)
            co_return;
        if (!info.screens.empty()) {
            std::vector<QByteArray> records;
            records.reserve(info.screens.size());
            for (const auto &entry : info.screens)
                records.push_back(pageSessionEntryToJson(entry));
            auto appending = appendScreens(screensKey(info.trackerId), std::move(records));
            co_await std::move(appending);
        }
        if (!info.durations.empty()) {
            auto merging =
                mergeDurations(durationsKey(info.trackerId), std::move(info.durations), false);
            co_await std::move(merging);
        }
    }
}

QCoro::Task<void> LocalPageSessionDurationStorage::clearData()
{
    const auto alive = m_alive;
    auto listing = m_store.getKeys();
    const QStringList keys = co_await std::move(listing);
    for (const QString &key : keys) {
        if (!*alive)
            co_return;
        if (!key.startsWith(kDurationsKeyPrefix) && !key.startsWith(kScreensKeyPrefix))
            continue;
        auto locking = m_locks.acquire(key);
        co_await std::move(locking);
        if (!*alive)
            co_return;
        PreferenceKeyGuard guard(m_locks, key, alive);
        auto removing = m_store.remove(key);
        co_await std::move(removing);
    }
}

} // namespace halvane::services
