#include "halvane/common/utils/annotation_geometry_serializers.h"
#include "halvane/common/utils/debouncer.h"
#include "halvane/common/utils/duration_text.h"
#include "halvane/common/utils/format_exception.h"
#include "halvane/common/utils/list_utilities.h"
#include "halvane/common/utils/small_formatters.h"
#include "halvane/annotations/task_name.h"

#include "kestrum_core/time/clock.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <array>

using namespace halvane;
using namespace std::chrono_literals;

TEST(Debouncer, RunsOnlyTheLastActionOfABurstAfterTheQuietPeriod)
{
    kestrum::core::ManualClock clock;
    Debouncer debouncer(clock, 300ms);
    std::vector<int> ran;
    debouncer.call([&] { ran.push_back(1); });
    clock.advance(100ms);
    debouncer.call([&] { ran.push_back(2); });
    clock.advance(100ms);
    debouncer.call([&] { ran.push_back(3); });
    clock.advance(299ms);
    EXPECT_TRUE(ran.empty());
    clock.advance(1ms);
    EXPECT_EQ(ran, std::vector<int>{3});

    debouncer.call([&] { ran.push_back(4); });
    debouncer.cancel();
    clock.advance(1s);
    EXPECT_EQ(ran, std::vector<int>{3});
}

TEST(ListUtilities, UniqueByNameValidateAndFilterSets)
{
    EXPECT_EQ(unique(std::vector<QString>{"a", "b", "a", "c"}),
              (std::vector<QString>{"a", "b", "c"}));

    enum class Environment { production, development, local, unknown };
    const std::array<std::pair<QString, Environment>, 3> names{
        {{"production", Environment::production},
         {"development", Environment::development},
         {"local", Environment::local}}};
    EXPECT_EQ(byNameOr(names, "local", Environment::unknown), Environment::local);
    EXPECT_EQ(byNameOr(names, "Production", Environment::unknown), Environment::unknown);

    int patternRuns = 0;
    using Validator =
        std::function<std::optional<StringFieldError>(const std::optional<QString> &)>;
    const std::vector<Validator> validators{
        [](const std::optional<QString> &v) -> std::optional<StringFieldError> {
            if (!v || v->isEmpty())
                return StringFieldError::missingButRequired;
            return std::nullopt;
        },
        [&](const std::optional<QString> &v) -> std::optional<StringFieldError> {
            ++patternRuns;
            return v->contains(' ') ? std::optional(StringFieldError::invalidFormat) : std::nullopt;
        }};
    EXPECT_EQ(validateData(validators, std::optional<QString>(QString())),
              StringFieldError::missingButRequired);
    EXPECT_EQ(patternRuns, 0);
    EXPECT_EQ(validateData(validators, std::optional<QString>("a b")),
              StringFieldError::invalidFormat);
    EXPECT_EQ(validateData(validators, std::optional<QString>("ab")), std::nullopt);

    EXPECT_EQ(getResultListFromFilteredSets<QString>({"a", "b", "c", "d"}, {}),
              (std::vector<QString>{"a", "b", "c", "d"}));
    EXPECT_EQ(getResultListFromFilteredSets<QString>({"a", "b", "c"}, {{"c", "b"}}),
              (std::vector<QString>{"c", "b"}));
    EXPECT_EQ(
        getResultListFromFilteredSets<QString>({"a", "b", "c"}, {{"a", "b", "c"}, {"c", "a"}}),
        (std::vector<QString>{"a", "c"}));
}

TEST(ListUtilities, LoadMoreFiresForTheLast31Items)
{
    int loads = 0;
    const auto loadMore = [&] { ++loads; };
    EXPECT_EQ(EndListSemanticIndexCallback::checkIfAtTheEnd(68, loadMore, 100), 68);
    EXPECT_EQ(loads, 0);
    EXPECT_EQ(EndListSemanticIndexCallback::checkIfAtTheEnd(69, loadMore, 100), 69);
    EXPECT_EQ(loads, 1);
    EndListSemanticIndexCallback::checkIfAtTheEnd(0, loadMore, 5);
    EXPECT_EQ(loads, 2);
}

TEST(TaskNameFactory, MapsExactServerCodes)
{
    EXPECT_EQ(TaskNameFactory::fromKestrumServerCode("image segmentation"),
              TaskName::imageSegmentation);
    EXPECT_EQ(TaskNameFactory::fromKestrumServerCode("object mask"), TaskName::objectMask);
    EXPECT_EQ(TaskNameFactory::fromKestrumServerCode("Box"), std::nullopt);
}

TEST(FormatDurationText, WritesOnlyThePartsThatApply)
{
    const DurationUnitTexts english{
        "h", "m", "s", [](const QString &s, const QString &f) { return s + "." + f + "s"; }};
    struct Case
    {
        const char *name;
        std::chrono::milliseconds duration;
        int digits;
        QString expected;
    };
    const Case cases[] = {
        {"zero", 0ms, 0, "0s"},
        {"90 s", 90s, 0, "1m 30s"},
        {"an hour", 1h, 0, "1h 0m"},
        {"a day and 5 minutes", 24h + 5min, 0, "1d 5m"},
        {"1.25 s, 2 digits", 1250ms, 2, "1.25s"},
        {"0.5 s, 2 digits", 500ms, 2, "0.50s"},
        {"400 ms, no digits", 400ms, 0, ""},
        {"rounding carries into the seconds", 1999ms, 2, "2.00s"},
        {"rounding carries into the minutes", 59'999ms, 1, "1m 0.0s"},
        {"negative counts as zero", -5s, 0, "0s"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(formatDurationText(english, c.duration, c.digits), c.expected);
    }
}

TEST(SmallFormatters, MedianStatusAndTexts)
{
    EXPECT_EQ(medianValue({3, 1, 2}), 2.0);
    EXPECT_EQ(medianValue({4, 1, 3, 2}), 2.5);
    EXPECT_EQ(medianValue({}), std::nullopt);
    const std::vector<double> input{3, 1, 2};
    (void)medianValue(input);
    EXPECT_EQ(input, (std::vector<double>{3, 1, 2}));

    using S = ItemAnnotationReviewStatus;
    EXPECT_EQ(getDatasetItemStatus({}), DatasetItemStatus::none);
    EXPECT_EQ(datasetItemStatusText(DatasetItemStatus::partiallyAccepted),
              "DatasetItemStatus.partiallyAccepted");
    EXPECT_EQ(getDatasetItemStatus({S::pending, S::other}), DatasetItemStatus::unattempted);
    EXPECT_EQ(getDatasetItemStatus({S::other, S::rejected}), DatasetItemStatus::pending);
    EXPECT_EQ(getDatasetItemStatus({S::other, S::accepted, S::pending}),
              DatasetItemStatus::partiallyAccepted);

    EXPECT_EQ(toCapitalized("hELLO"), "Hello");
    EXPECT_EQ(toCapitalized(""), "");
    EXPECT_EQ(truncateStart("abcdefgh", 5), "...defgh");
    EXPECT_EQ(truncateStart("abc", 5), "abc");
    EXPECT_EQ(truncateStart("abc", -1), "...");
}

TEST(AnnotationGeometrySerializers, ReadsEdgesAndWritesBoxes)
{
    using Json = nlohmann::ordered_json;
    const Edge edge =
        EdgeSerializer::fromJson(Json::parse(R"({"x": 1, "yy": [2.5, "3"], "xz": [4, 5]})"));
    EXPECT_EQ(edge, (Edge{1, {2.5, 3}, std::pair<double, double>{4, 5}}));
    EXPECT_EQ(EdgeSerializer::fromJson(Json::parse(R"({"x": "7", "yy": [1, 2]})")).xz,
              std::nullopt);

    const char *broken[] = {R"({"x": 1})", R"({"yy": [1, 2]})", R"({"x": 1, "yy": [1]})",
                            R"({"x": true, "yy": [1, 2]})", R"([1, 2])"};
    for (const char *text : broken) {
        SCOPED_TRACE(text);
        try {
            (void)EdgeSerializer::fromJson(Json::parse(text));
            ADD_FAILURE() << "accepted";
        } catch (const FormatException &error) {
            EXPECT_EQ(error.message(), "Unable to parse to Edge. Invalid JSON");
        }
    }

    struct Box
    {
        double left, top, width, height;
    };
    EXPECT_EQ(BoxDataSerializer::toJson(Box{1, 2, 3.5, 4}).dump(),
              R"({"left":1.0,"top":2.0,"width":3.5,"height":4.0})");
}
