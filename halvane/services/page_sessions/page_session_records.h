#pragma once

#include "halvane/routing/page_session_tracker_screen_info.h"

#include <QString>

#include <optional>
#include <vector>

namespace halvane::services {

// One started page session.
struct PageSessionTrackerRepositoryNewScreensEntry
{
    QString sessionUid;
    PageSessionTrackerScreenInfo screenInfo;
    // Server-clock milliseconds since the epoch.
    qint64 startTime = 0;
    std::optional<QString> appInstanceToken;
    std::optional<QString> authSessionHash;

    bool operator==(const PageSessionTrackerRepositoryNewScreensEntry &) const = default;
};

// The latest active time of one page session.
struct PageSessionTrackerRepositorySessionDurationChange
{
    QString uid;
    qint64 ms = 0;
    // Server-clock milliseconds since the epoch when ms was measured.
    qint64 time = 0;

    bool operator==(const PageSessionTrackerRepositorySessionDurationChange &) const = default;
};

// The records of one tracker id, as read from the store.
struct CachedTrackerInfo
{
    quint32 trackerId = 0;
    std::vector<PageSessionTrackerRepositoryNewScreensEntry> screens;
    std::vector<PageSessionTrackerRepositorySessionDurationChange> durations;
};

// The stored JSON forms, keys in their fixed order. The readers throw std::runtime_error for a
// value of the wrong shape.
[[nodiscard]] QByteArray
pageSessionEntryToJson(const PageSessionTrackerRepositoryNewScreensEntry &entry);
[[nodiscard]] PageSessionTrackerRepositoryNewScreensEntry
pageSessionEntryFromJson(const QByteArray &json);
[[nodiscard]] QByteArray
pageSessionDurationToJson(const PageSessionTrackerRepositorySessionDurationChange &change);
[[nodiscard]] PageSessionTrackerRepositorySessionDurationChange
pageSessionDurationFromJson(const QByteArray &json);

} // namespace halvane::services
