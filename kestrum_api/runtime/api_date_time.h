#pragma once

#include <QDateTime>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kestrum::api {

// A date-time of the API records: an instant with microsecond resolution, marked as UTC or as
// local time. QDateTime keeps only milliseconds, so the records hold this value instead.
// Two values are equal when they denote the same instant and carry the same mark. A local
// value keeps its wall-clock time and looks the zone up only when its instant is asked for,
// so reading texts without a zone stays cheap.
class ApiDateTime
{
public:
    // The bounds of a value: 100,000,000 days either side of the epoch.
    static constexpr std::int64_t kMaxMicroseconds = 8'640'000'000'000'000'000LL;

    ApiDateTime() = default;

    // The instant, marked UTC, or converted to local wall-clock time.
    [[nodiscard]] static ApiDateTime fromMicrosecondsSinceEpoch(std::int64_t microseconds,
                                                                bool utc = true);
    // Local wall-clock fields (month 1-12, day 1-31) in the machine's time zone.
    [[nodiscard]] static std::optional<ApiDateTime> fromLocal(int year, int month, int day,
                                                              int hour = 0, int minute = 0,
                                                              int second = 0, int microsecond = 0);
    [[nodiscard]] static std::optional<ApiDateTime> fromUtc(int year, int month, int day,
                                                            int hour = 0, int minute = 0,
                                                            int second = 0, int microsecond = 0);
    // Milliseconds of the QDateTime; a QDateTime in UTC or with an offset gives a UTC value,
    // one in local time a local value.
    [[nodiscard]] static ApiDateTime fromQDateTime(const QDateTime &dateTime);

    // Lenient ISO 8601: [+-]YYYY[YY] then -MM-DD (the dashes optional), optionally "T" or a
    // blank and HH[[:]MM[[:]SS[(.|,)fraction]]], then optionally "Z", "z" or +-HH[[:]MM].
    // A zone designator gives a UTC value, none a local one. Absent when the text is not of
    // that form or out of range.
    [[nodiscard]] static std::optional<ApiDateTime> parse(std::string_view text);

    // The instant (for a local value, through the machine's time zone).
    [[nodiscard]] std::int64_t microsecondsSinceEpoch() const;
    [[nodiscard]] bool isUtc() const noexcept { return m_utc; }
    [[nodiscard]] ApiDateTime toUtc() const;
    [[nodiscard]] ApiDateTime toLocal() const;
    // Loses the microseconds below the millisecond.
    [[nodiscard]] QDateTime toQDateTime() const;

    // The instant in UTC: 2024-03-05T14:07:09.120Z, with three more digits when the
    // microseconds are not zero.
    [[nodiscard]] std::string toIso8601() const;
    // The calendar date in the value's own marking, unpadded year: 2024-03-05, 987-11-07.
    [[nodiscard]] std::string toDateText() const;

    [[nodiscard]] bool operator==(const ApiDateTime &other) const = default;

    // Equal values hash alike.
    [[nodiscard]] std::int64_t hashKey() const noexcept { return m_value ^ (m_utc ? 0 : 1); }

    // Microseconds since 1970-01-01 00:00 counted on the clock of the mark: for UTC the
    // instant, for local time the wall-clock time, with no zone lookup.
    [[nodiscard]] static ApiDateTime fromWallClock(std::int64_t microseconds, bool utc);

private:
    ApiDateTime(std::int64_t value, bool utc) : m_value(value), m_utc(utc) {}

    // Microseconds since 1970-01-01 00:00 on the clock of the mark (see fromWallClock).
    std::int64_t m_value = 0;
    bool m_utc = true;
};

} // namespace kestrum::api
