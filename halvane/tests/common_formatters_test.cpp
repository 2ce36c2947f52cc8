#include "halvane/common/forms/field_validators.h"
#include "halvane/common/utils/duration_text.h"
#include "halvane/common/utils/list_utilities.h"
#include "halvane/common/utils/size_formatters.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <chrono>

namespace halvane {
namespace {

using std::chrono::milliseconds;

DurationUnitTexts englishUnits()
{
    return DurationUnitTexts{"h", "m", "s", [](const QString &seconds, const QString &fraction) {
                                 return seconds + "." + fraction + "s";
                             }};
}

TEST(CatalogueDurationText, PadsPartsAndWritesShortDurationsAsSeconds)
{
    struct Case
    {
        qint64 ms;
        int digits;
        const char *expected;
    };
    const Case cases[] = {
        {0, 0, "0.00s"},
        {450, 0, "0.45s"},
        {65'000, 0, "01m 05s"},
        {3 * 3'600'000, 0, "03h"},
        {3'600'000 + 5'000, 0, "01h 05s"},
        {3'600'000 + 5 * 60'000 + 9'000, 0, "01h 05m 09s"},
        {125LL * 3'600'000, 0, "125h"},
        {7'250, 2, "07.25s"},
        {12'999, 2, "12.00s"}, // the rounded fraction does not carry into the seconds
        {60'500, 2, "01m"},    // no whole seconds: the fraction is dropped
        {-5'000, 0, "0.00s"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.ms << " ms, " << c.digits << " digits");
        EXPECT_EQ(formatCatalogueDurationText(englishUnits(), milliseconds(c.ms), c.digits),
                  c.expected);
    }
    // The context form keeps its own rules beside it.
    EXPECT_EQ(formatDurationText(englishUnits(), milliseconds(65'000)), "1m 5s");
}

TEST(ApproximateDurationText, WritesWholeHoursAndMinutes)
{
    const std::pair<qint64, const char *> cases[] = {
        {0, "0m"},
        {59'000, "0m"},
        {3'600'000, "1h"},
        {3'600'000 + 5 * 60'000, "1h 5m"},
        {2 * 3'600'000 + 59 * 60'000 + 59'000, "2h 59m"},
    };
    for (const auto &[ms, expected] : cases)
        EXPECT_EQ(formatApproximateDurationText(milliseconds(ms)), expected) << ms;
}

TEST(ByteFormatters, PickUnitsByExactPowersOf1024)
{
    const std::pair<std::optional<qint64>, const char *> bytes[] = {
        {1, "1 B"},          {1536, "2 KB"}, {1023, "1023 B"}, {1024, "1 KB"},
        {1LL << 50, "1 PB"}, // an exact power lands in its own unit
        {std::nullopt, "-"}, {0, "-"},
    };
    for (const auto &[count, expected] : bytes)
        EXPECT_EQ(bytesFormatter(count), expected) << count.value_or(-1);

    const std::pair<qint64, const char *> sizes[] = {
        {1536, "1.5KB"},          {1000, "1,000B"}, {1024, "1KB"}, {1LL << 60, "1,024PB"},
        {1LL << 50, "1PB"},       {0, "0B"},        {-3, "0B"},    {1'234'567, "1.2MB"},
        {(1LL << 40) * 5, "5TB"},
    };
    for (const auto &[count, expected] : sizes)
        EXPECT_EQ(userFriendlyFileSize(count), expected) << count;
}

TEST(TextFormatters, TitleCaseMoneyAndDates)
{
    EXPECT_EQ(toTitleCase("hello   WORLD"), "Hello World");
    EXPECT_EQ(toTitleCase(" a b "), " A B ");
    EXPECT_EQ(toTitleCase(""), "");

    EXPECT_EQ(formatMoneyWithGroupingSeparator("$", 123456789), "$1,234,567.89");
    EXPECT_EQ(formatMoneyWithGroupingSeparator("Ksh", 5), "Ksh0.05");
    EXPECT_EQ(formatMoneyWithGroupingSeparator("$", -100000), "-$1,000.00");
    EXPECT_EQ(formatMoneyWithGroupingSeparator("$", 7, 0), "$7.00");

    EXPECT_EQ(dateFormatter(std::nullopt, "yyyy"), "-");
    EXPECT_EQ(dateFormatter(QDateTime(QDate(2024, 3, 9), QTime(0, 0)), "dd/MM/yyyy"), "09/03/2024");
}

TEST(FieldValidators, ReportTheFirstErrorInOrder)
{
    const std::vector<StringFieldValidator> secretKey = {
        getNotEmptyStringValidator(),
        getRegexStringValidator(QRegularExpression("^[A-Za-z0-9/+=]{40}$")),
    };
    const QString valid(40, QLatin1Char('a'));
    EXPECT_EQ(validateData(secretKey, std::optional<QString>()),
              StringFieldError::missingButRequired);
    EXPECT_EQ(validateData(secretKey, std::optional<QString>("")),
              StringFieldError::missingButRequired);
    EXPECT_EQ(validateData(secretKey, std::optional<QString>("short")),
              StringFieldError::invalidFormat);
    EXPECT_EQ(validateData(secretKey, std::optional<QString>(valid)), std::nullopt);
    EXPECT_EQ(getRegexStringValidator(QRegularExpression("("))(QString("x")),
              StringFieldError::invalidFormat);

    const auto file = getNotNullValueValidator<int, FileSelectionFieldError>();
    EXPECT_EQ(file(std::nullopt), FileSelectionFieldError::missingButRequired);
    EXPECT_EQ(file(3), std::nullopt);
    EXPECT_EQ(fieldErrorText(StringFieldError::invalidDatasetNamePattern),
              "StringFieldError.invalidDatasetNamePattern");
    EXPECT_EQ(fieldErrorText(LicenseFieldError::missingButRequired),
              "LicenseFieldError.missingButRequired");
}

} // namespace
} // namespace halvane
