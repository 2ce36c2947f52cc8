#include "kestrum_api/runtime/api_date_time.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <cstdlib>
#include <ctime>
#include <string>

namespace {

using kestrum::api::ApiDateTime;

// Sets the process time zone for the life of the object.
class ScopedTimeZone
{
public:
    explicit ScopedTimeZone(const char *zone) : m_previous(qgetenv("TZ"))
    {
        m_hadPrevious = qEnvironmentVariableIsSet("TZ");
        qputenv("TZ", zone);
        tzset();
    }
    ~ScopedTimeZone()
    {
        if (m_hadPrevious)
            qputenv("TZ", m_previous);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    QByteArray m_previous;
    bool m_hadPrevious = false;
};

struct UtcCase
{
    const char *text;
    const char *written;
};

TEST(ApiDateTime, ParsesIsoTextsWithAZoneAsUtc)
{
    const UtcCase cases[] = {
        {"2024-03-05T14:07:09.12Z", "2024-03-05T14:07:09.120Z"},
        {"2024-03-05t14:07:09.12z", nullptr},
        {"2024-03-05T14:07:09z", "2024-03-05T14:07:09.000Z"},
        {"20240305T140709Z", "2024-03-05T14:07:09.000Z"},
        {"2024-03-05 14:07:09,5+02:00", "2024-03-05T12:07:09.500Z"},
        {"2024-03-05T14:07:09.123456Z", "2024-03-05T14:07:09.123456Z"},
        {"2024-03-05T14:07:09.1234567Z", "2024-03-05T14:07:09.123456Z"},
        {"2024-03-05T14:07:09.000001Z", "2024-03-05T14:07:09.000001Z"},
        {"2024-03-05T14Z", "2024-03-05T14:00:00.000Z"},
        {"2024-03-05T14:07+0530", "2024-03-05T08:37:00.000Z"},
        {"2024-03-05T01:00:00-03", "2024-03-05T04:00:00.000Z"},
        {"2024-03-05T23:30:00 -01:00", "2024-03-06T00:30:00.000Z"},
        {"+002024-03-05T00:00:00Z", "2024-03-05T00:00:00.000Z"},
        {"1969-12-31T23:59:59.999999Z", "1969-12-31T23:59:59.999999Z"},
        {"0987-11-07T00:00:00Z", "0987-11-07T00:00:00.000Z"},
        {"-000001-01-01T00:00:00Z", "-000001-01-01T00:00:00.000Z"},
        {"2024-02-29T00:00:00Z", "2024-02-29T00:00:00.000Z"},
    };
    for (const UtcCase &c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = ApiDateTime::parse(c.text);
        if (!c.written) {
            // The "T" must be upper case or a blank.
            EXPECT_FALSE(parsed.has_value());
            continue;
        }
        ASSERT_TRUE(parsed.has_value());
        EXPECT_TRUE(parsed->isUtc());
        EXPECT_EQ(parsed->toIso8601(), c.written);
    }
}

TEST(ApiDateTime, RejectsTextsNotOfTheAcceptedForm)
{
    const char *const texts[] = {
        "",
        "2024",
        "2024-3-5",
        "2024-03-5",
        "2024-13-01",
        "2024-00-10",
        "2023-02-29",
        "2024-04-31",
        "2024-03-05T25:00",
        "2024-03-05T14:60",
        "2024-03-05T14:07:60",
        "2024-03-05T14:07:09.Z",
        "2024-03-05X",
        "2024-03-05T14:07:09+24:00",
        "2024-03-05T14:07:09+02:60",
        "1e5",
        "2024-03-05T14:07:09Z trailing",
        "next tuesday",
        "1234567-01-01",
        "+999999-01-01T00:00:00Z",
        "2024-03-05T",
        "2024-03-05T1",
    };
    for (const char *text : texts) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ApiDateTime::parse(text).has_value());
    }
}

TEST(ApiDateTime, TextWithoutZoneIsLocalWallClock)
{
    const ScopedTimeZone zone("America/New_York");
    const auto winter = ApiDateTime::parse("2024-01-05T14:07:09.5");
    ASSERT_TRUE(winter.has_value());
    EXPECT_FALSE(winter->isUtc());
    EXPECT_EQ(winter->toIso8601(), "2024-01-05T19:07:09.500Z");
    const auto summer = ApiDateTime::parse("2024-07-05T14:07:09.000250");
    ASSERT_TRUE(summer.has_value());
    EXPECT_EQ(summer->toIso8601(), "2024-07-05T18:07:09.000250Z");
    // The same instant marked UTC and local are different values.
    EXPECT_NE(*winter, winter->toUtc());
    EXPECT_EQ(winter->toUtc().microsecondsSinceEpoch(), winter->microsecondsSinceEpoch());
}

TEST(ApiDateTime, DateTextKeepsTheCalendarDayInEveryZone)
{
    for (const char *zone : {"UTC", "Pacific/Kiritimati", "America/Los_Angeles", "Asia/Kolkata"}) {
        SCOPED_TRACE(zone);
        const ScopedTimeZone scoped(zone);
        const auto date = ApiDateTime::parse("2024-03-05");
        ASSERT_TRUE(date.has_value());
        EXPECT_FALSE(date->isUtc());
        EXPECT_EQ(date->toDateText(), "2024-03-05");
        const auto lateEvening = ApiDateTime::fromLocal(2024, 3, 5, 23, 30);
        ASSERT_TRUE(lateEvening.has_value());
        EXPECT_EQ(lateEvening->toDateText(), "2024-03-05");
    }
    EXPECT_EQ(ApiDateTime::fromUtc(987, 11, 7)->toDateText(), "987-11-07");
    EXPECT_EQ(ApiDateTime::parse("2024-11-07T23:00:00-05:00")->toDateText(), "2024-11-08");
}

TEST(ApiDateTime, ConvertsToAndFromQDateTime)
{
    const auto value = ApiDateTime::parse("2024-03-05T14:07:09.123456Z");
    ASSERT_TRUE(value.has_value());
    const QDateTime qt = value->toQDateTime();
    EXPECT_EQ(qt.toMSecsSinceEpoch(), value->microsecondsSinceEpoch() / 1000);
    EXPECT_EQ(ApiDateTime::fromQDateTime(qt).toIso8601(), "2024-03-05T14:07:09.123Z");
    EXPECT_TRUE(ApiDateTime::fromQDateTime(qt).isUtc());
}

} // namespace
