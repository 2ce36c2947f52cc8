#include "kestrum_api/runtime/api_date_time.h"

#include <QTimeZone>

#include <cstdio>

namespace kestrum::api {

namespace {

constexpr std::int64_t kMicrosPerSecond = 1'000'000;
constexpr std::int64_t kMicrosPerDay = 86'400 * kMicrosPerSecond;

// Days from 1970-01-01 to the proleptic Gregorian date (month 1-12).
constexpr std::int64_t daysFromCivil(std::int64_t y, int m, int d)
{
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Civil
{
    std::int64_t year;
    int month;
    int day;
};

constexpr Civil civilFromDays(std::int64_t z)
{
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {y + (m <= 2), static_cast<int>(m), static_cast<int>(d)};
}

constexpr bool isLeap(std::int64_t y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

constexpr int daysInMonth(std::int64_t y, int m)
{
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeap(y) ? 29 : kDays[m - 1];
}

std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

struct Fields
{
    std::int64_t year = 0;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int microsecond = 0;
};

bool validFields(const Fields &f)
{
    return f.year >= -272000 && f.year <= 272000 && f.month >= 1 && f.month <= 12 && f.day >= 1 &&
           f.day <= daysInMonth(f.year, f.month) && f.hour >= 0 && f.hour <= 23 && f.minute >= 0 &&
           f.minute <= 59 && f.second >= 0 && f.second <= 59 && f.microsecond >= 0 &&
           f.microsecond < kMicrosPerSecond;
}

std::int64_t wallClockMicros(const Fields &f)
{
    return daysFromCivil(f.year, f.month, f.day) * kMicrosPerDay +
           ((f.hour * 60LL + f.minute) * 60 + f.second) * kMicrosPerSecond + f.microsecond;
}

bool inRange(std::int64_t micros)
{
    return micros >= -ApiDateTime::kMaxMicroseconds && micros <= ApiDateTime::kMaxMicroseconds;
}

// The instant of a local wall-clock time. QDateTime handles the zone rules; it keeps
// milliseconds, so the microseconds below them are added back.
std::optional<std::int64_t> localToInstant(const Fields &f)
{
    const int millisecond = f.microsecond / 1000;
    const QDate date(static_cast<int>(f.year), f.month, f.day);
    const QDateTime local(date, QTime(f.hour, f.minute, f.second, millisecond), Qt::LocalTime);
    if (!local.isValid())
        return std::nullopt;
    return local.toMSecsSinceEpoch() * 1000 + f.microsecond % 1000;
}

// The calendar fields of a count of microseconds since 1970-01-01 00:00 (an instant in UTC, or
// a local wall-clock time counted the same way).
Fields fieldsOf(std::int64_t wall)
{
    const std::int64_t days = floorDiv(wall, kMicrosPerDay);
    std::int64_t rest = wall - days * kMicrosPerDay;
    const Civil civil = civilFromDays(days);
    Fields f;
    f.year = civil.year;
    f.month = civil.month;
    f.day = civil.day;
    f.microsecond = static_cast<int>(rest % kMicrosPerSecond);
    rest /= kMicrosPerSecond;
    f.second = static_cast<int>(rest % 60);
    rest /= 60;
    f.minute = static_cast<int>(rest % 60);
    f.hour = static_cast<int>(rest / 60);
    return f;
}

class Scanner
{
public:
    explicit Scanner(std::string_view text) : m_text(text) {}

    [[nodiscard]] bool atEnd() const { return m_pos == m_text.size(); }
    [[nodiscard]] char peek() const { return atEnd() ? '\0' : m_text[m_pos]; }
    bool take(char c)
    {
        if (peek() != c)
            return false;
        ++m_pos;
        return true;
    }
    [[nodiscard]] bool digitAhead() const { return peek() >= '0' && peek() <= '9'; }
    // Exactly count digits.
    bool digits(int count, int &out)
    {
        if (m_pos + count > m_text.size())
            return false;
        int value = 0;
        for (int i = 0; i < count; ++i) {
            const char c = m_text[m_pos + i];
            if (c < '0' || c > '9')
                return false;
            value = value * 10 + (c - '0');
        }
        m_pos += count;
        out = value;
        return true;
    }

private:
    std::string_view m_text;
    std::size_t m_pos = 0;
};

} // namespace

// The local wall-clock time of an instant.
std::int64_t instantToLocalWallClock(std::int64_t instant)
{
    const std::int64_t millis = floorDiv(instant, 1000);
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(millis, Qt::LocalTime);
    return instant + static_cast<std::int64_t>(local.offsetFromUtc()) * kMicrosPerSecond;
}

ApiDateTime ApiDateTime::fromMicrosecondsSinceEpoch(std::int64_t microseconds, bool utc)
{
    return {utc ? microseconds : instantToLocalWallClock(microseconds), utc};
}

ApiDateTime ApiDateTime::fromWallClock(std::int64_t microseconds, bool utc)
{
    return {microseconds, utc};
}

std::int64_t ApiDateTime::microsecondsSinceEpoch() const
{
    if (m_utc)
        return m_value;
    return localToInstant(fieldsOf(m_value)).value_or(m_value);
}

ApiDateTime ApiDateTime::toUtc() const
{
    return {microsecondsSinceEpoch(), true};
}

ApiDateTime ApiDateTime::toLocal() const
{
    return m_utc ? ApiDateTime(instantToLocalWallClock(m_value), false) : *this;
}

std::optional<ApiDateTime> ApiDateTime::fromLocal(int year, int month, int day, int hour,
                                                  int minute, int second, int microsecond)
{
    const Fields f{year, month, day, hour, minute, second, microsecond};
    if (!validFields(f))
        return std::nullopt;
    const std::int64_t wall = wallClockMicros(f);
    if (!inRange(wall))
        return std::nullopt;
    return ApiDateTime(wall, false);
}

std::optional<ApiDateTime> ApiDateTime::fromUtc(int year, int month, int day, int hour, int minute,
                                                int second, int microsecond)
{
    const Fields f{year, month, day, hour, minute, second, microsecond};
    if (!validFields(f))
        return std::nullopt;
    const std::int64_t micros = wallClockMicros(f);
    if (!inRange(micros))
        return std::nullopt;
    return ApiDateTime(micros, true);
}

ApiDateTime ApiDateTime::fromQDateTime(const QDateTime &dateTime)
{
    const bool utc = dateTime.timeSpec() != Qt::LocalTime;
    return fromMicrosecondsSinceEpoch(dateTime.toMSecsSinceEpoch() * 1000, utc);
}

QDateTime ApiDateTime::toQDateTime() const
{
    if (m_utc)
        return QDateTime::fromMSecsSinceEpoch(floorDiv(m_value, 1000), QTimeZone::utc());
    const Fields f = fieldsOf(m_value);
    return QDateTime(QDate(static_cast<int>(f.year), f.month, f.day),
                     QTime(f.hour, f.minute, f.second, f.microsecond / 1000), Qt::LocalTime);
}

namespace {

// One reading of the text with a year of exactly yearDigits digits. A year may have four to
// six digits; without separators the split between year and month is found by trying the
// longest year first, so "20240305" reads as 2024-03-05.
std::optional<ApiDateTime> parseWithYearDigits(std::string_view text, int yearDigits);

} // namespace

std::optional<ApiDateTime> ApiDateTime::parse(std::string_view text)
{
    for (int yearDigits = 6; yearDigits >= 4; --yearDigits) {
        if (auto parsed = parseWithYearDigits(text, yearDigits))
            return parsed;
    }
    return std::nullopt;
}

namespace {

std::optional<ApiDateTime> parseWithYearDigits(std::string_view text, int yearDigits)
{
    Scanner s(text);
    Fields f;

    bool negative = false;
    if (s.peek() == '+' || s.peek() == '-') {
        negative = s.peek() == '-';
        s.take(s.peek());
    }
    int year = 0;
    if (!s.digits(yearDigits, year))
        return std::nullopt;
    f.year = year;
    if (negative)
        f.year = -f.year;
    s.take('-');
    if (!s.digits(2, f.month))
        return std::nullopt;
    s.take('-');
    if (!s.digits(2, f.day))
        return std::nullopt;

    bool hasZone = false;
    int zoneOffsetMinutes = 0;
    if (s.peek() == 'T' || s.peek() == ' ') {
        s.take(s.peek());
        if (!s.digits(2, f.hour))
            return std::nullopt;
        s.take(':');
        if (s.digitAhead()) {
            if (!s.digits(2, f.minute))
                return std::nullopt;
            s.take(':');
            if (s.digitAhead()) {
                if (!s.digits(2, f.second))
                    return std::nullopt;
                if (s.peek() == '.' || s.peek() == ',') {
                    s.take(s.peek());
                    if (!s.digitAhead())
                        return std::nullopt;
                    // Kept to the microsecond; further digits are dropped.
                    int count = 0;
                    while (s.digitAhead()) {
                        int digit = 0;
                        s.digits(1, digit);
                        if (count < 6)
                            f.microsecond = f.microsecond * 10 + digit;
                        ++count;
                    }
                    for (; count < 6; ++count)
                        f.microsecond *= 10;
                }
            }
        }
        s.take(' ');
        if (s.peek() == 'Z' || s.peek() == 'z') {
            s.take(s.peek());
            hasZone = true;
        } else if (s.peek() == '+' || s.peek() == '-') {
            const int sign = s.peek() == '-' ? -1 : 1;
            s.take(s.peek());
            int hours = 0;
            int minutes = 0;
            if (!s.digits(2, hours))
                return std::nullopt;
            s.take(':');
            if (s.digitAhead() && !s.digits(2, minutes))
                return std::nullopt;
            if (hours > 23 || minutes > 59)
                return std::nullopt;
            hasZone = true;
            zoneOffsetMinutes = sign * (hours * 60 + minutes);
        }
    }
    if (!s.atEnd() || !validFields(f))
        return std::nullopt;

    if (hasZone) {
        const std::int64_t micros =
            wallClockMicros(f) -
            static_cast<std::int64_t>(zoneOffsetMinutes) * 60 * kMicrosPerSecond;
        if (!inRange(micros))
            return std::nullopt;
        return ApiDateTime::fromMicrosecondsSinceEpoch(micros, true);
    }
    // A local value keeps its wall-clock time: no zone lookup while reading.
    const std::int64_t wall = wallClockMicros(f);
    if (!inRange(wall))
        return std::nullopt;
    return ApiDateTime::fromWallClock(wall, false);
}

} // namespace

std::string ApiDateTime::toIso8601() const
{
    const Fields f = fieldsOf(microsecondsSinceEpoch());
    char buffer[64];
    int n = 0;
    if (f.year >= 0 && f.year <= 9999)
        n = std::snprintf(buffer, sizeof buffer, "%04lld", static_cast<long long>(f.year));
    else
        n = std::snprintf(buffer, sizeof buffer, "%c%06lld", f.year < 0 ? '-' : '+',
                          static_cast<long long>(f.year < 0 ? -f.year : f.year));
    n += std::snprintf(buffer + n, sizeof buffer - n, "-%02d-%02dT%02d:%02d:%02d.%03d", f.month,
                       f.day, f.hour, f.minute, f.second, f.microsecond / 1000);
    if (f.microsecond % 1000 != 0)
        n += std::snprintf(buffer + n, sizeof buffer - n, "%03d", f.microsecond % 1000);
    buffer[n++] = 'Z';
    return std::string(buffer, n);
}

std::string ApiDateTime::toDateText() const
{
    const Fields f = fieldsOf(m_value);
    char buffer[48];
    const int n = std::snprintf(buffer, sizeof buffer, "%lld-%02d-%02d",
                                static_cast<long long>(f.year), f.month, f.day);
    return std::string(buffer, n);
}

} // namespace kestrum::api
