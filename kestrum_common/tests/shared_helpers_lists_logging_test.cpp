#include "kestrum_common/utils/log_time_sync.h"
#include "kestrum_common/utils/shared_helpers.h"

#include "platform/console/console_print.h"
#include "testing/test_helpers.h"

#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace kestrum::common {
namespace {

TEST(SharedHelpersLists, InsertValueBetweenIsLazyAndLeavesEndsAlone)
{
    struct Case
    {
        std::vector<int> input;
        std::vector<int> expected;
    } cases[] = {
        {{}, {}},
        {{1}, {1}},
        {{1, 2}, {1, 0, 2}},
        {{1, 2, 3}, {1, 0, 2, 0, 3}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.input));
        std::vector<int> out;
        for (int v : insertValueBetween(c.input, 0)) {
            out.push_back(v);
        }
        EXPECT_EQ(out, c.expected);
    }
    // The view reads the range when walked, not when made.
    std::list<std::string> words{"a"};
    const auto view = insertValueBetween(words, std::string(","));
    words.push_back("b");
    std::string joined;
    for (const auto &w : view) {
        joined += w;
    }
    EXPECT_EQ(joined, "a,b");
}

TEST(SharedHelpersLists, AnyIndexedStopsAtFirstMatchAndDetectsChanges)
{
    std::vector<int> list{5, 6, 7};
    std::vector<std::size_t> asked;
    EXPECT_TRUE(anyIndexed(list, [&](std::size_t i, int v) {
        asked.push_back(i);
        return v == 6;
    }));
    EXPECT_EQ(asked, (std::vector<std::size_t>{0, 1}));
    EXPECT_FALSE(anyIndexed(list, [](std::size_t i, int v) { return int(i) == v; }));
    EXPECT_FALSE(anyIndexed(std::vector<int>{}, [](std::size_t, int) { return true; }));
    EXPECT_THROW((void)anyIndexed(list,
                                  [&](std::size_t, int) {
                                      list.push_back(1);
                                      return false;
                                  }),
                 ConcurrentModificationError);
}

struct Shape
{
    virtual ~Shape() = default;
};
struct Circle : Shape
{
};
struct Square : Shape
{
};

TEST(SharedHelpersLists, CastOrNullAndReturnSignal)
{
    Circle circle;
    Shape *shape = &circle;
    EXPECT_EQ(castOrNull<Circle>(shape), &circle);
    EXPECT_EQ(castOrNull<Square>(shape), nullptr);
    const std::shared_ptr<Shape> shared = std::make_shared<Square>();
    EXPECT_NE(castOrNull<Square>(shared), nullptr);
    EXPECT_EQ(castOrNull<Circle>(shared), nullptr);
    const std::variant<int, QString> value = QStringLiteral("x");
    EXPECT_EQ(castOrNullValue<QString>(value), QStringLiteral("x"));
    EXPECT_EQ(castOrNullValue<int>(value), std::nullopt);

    // An enclosing computation catches exactly the signal and keeps what it gathered.
    const auto gather = [](const std::function<void(std::vector<int> &)> &step) {
        std::vector<int> gathered;
        try {
            step(gathered);
        } catch (const ReturnSignalFromNestedFunctionException &) {
        }
        return gathered;
    };
    EXPECT_EQ(gather([](std::vector<int> &g) {
                  g.push_back(1);
                  throw ReturnSignalFromNestedFunctionException();
              }),
              std::vector<int>{1});
    EXPECT_THROW(gather([](std::vector<int> &) { throw std::runtime_error("other"); }),
                 std::runtime_error);
    EXPECT_STREQ(ReturnSignalFromNestedFunctionException().what(),
                 "ReturnSignalFromNestedFunctionException");
}

class CounterCubit final : public EmitIfActiveCubit<int>
{
public:
    CounterCubit() : EmitIfActiveCubit<int>(0) {}
    void publish(int value) { emitIfNotClosed(value); }
};

TEST(SharedHelpersLists, EmitIfNotClosedDoesNothingAfterClose)
{
    CounterCubit cubit;
    cubit.publish(3);
    EXPECT_EQ(cubit.state(), 3);
    cubit.close();
    cubit.publish(4);
    EXPECT_EQ(cubit.state(), 3);
}

class LogLines : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_previous = platform::setDebugPrintSink([this](const QString &line) { lines << line; });
    }
    void TearDown() override { platform::setDebugPrintSink(m_previous); }

    QStringList lines;

private:
    platform::PrintSink m_previous;
};

TEST_F(LogLines, LogTimeSyncNestsAndReturnsTheResult)
{
    EXPECT_EQ(durationText(12'000), QStringLiteral("0:00:00.012000"));
    EXPECT_EQ(durationText(3'723'000'001LL), QStringLiteral("1:02:03.000001"));
    const int before = log_time_detail::depth();
    const int result =
        logTimeSync([] { return logTimeSync([] { return 41; }, QStringLiteral("inner")) + 1; },
                    QStringLiteral("outer"));
    EXPECT_EQ(result, 42);
    EXPECT_EQ(log_time_detail::depth(), before);
    ASSERT_EQ(lines.size(), 4);
    const QString one(before + 1, QLatin1Char('\t'));
    const QString two(before + 2, QLatin1Char('\t'));
    EXPECT_EQ(lines[0], one + QStringLiteral(" outer | start"));
    EXPECT_EQ(lines[1], two + QStringLiteral(" inner | start"));
    EXPECT_TRUE(lines[2].startsWith(two + QStringLiteral(" inner | time: 0:00:00.")));
    EXPECT_TRUE(lines[3].startsWith(one + QStringLiteral(" outer | time: 0:00:00.")));
}

TEST_F(LogLines, LogTimeSyncFailureStillEndsAndRethrows)
{
    const int before = log_time_detail::depth();
    EXPECT_THROW(
        logTimeSync([]() -> int { throw std::runtime_error("boom"); }, QStringLiteral("work")),
        std::runtime_error);
    EXPECT_EQ(log_time_detail::depth(), before);
    ASSERT_GE(lines.size(), 3);
    EXPECT_TRUE(lines.join('\n').contains(QStringLiteral("boom")));
    EXPECT_TRUE(lines.last().contains(QStringLiteral(" work | time: ")));
    // A function without a result works too.
    bool ran = false;
    logTimeSync([&ran] { ran = true; }, QStringLiteral("void"));
    EXPECT_TRUE(ran);
}

} // namespace
} // namespace kestrum::common
