#include "kestrum_core/state/cubit.h"

#include "testing/test_helpers.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct CounterState
{
    int value = 0;
    bool operator==(const CounterState &) const = default;
};

class CounterCubit final : public kestrum::core::Cubit<CounterState>
{
public:
    CounterCubit() : Cubit(CounterState{}) {}
    void set(int value) { emit(CounterState{value}); }
};

} // namespace

TEST(Cubit, PublishesOnlyChangedValuesInOrderAndQueued)
{
    CounterCubit cubit;
    QObject context;
    std::vector<int> seen;
    cubit.listen(&context, [&](const CounterState &state) { seen.push_back(state.value); });

    cubit.set(0); // equal to the initial state: nothing
    cubit.set(1);
    cubit.set(1);
    cubit.set(2);
    cubit.set(1);
    EXPECT_TRUE(seen.empty()) << "delivery must not happen inside emit";
    EXPECT_EQ(cubit.state().value, 1);

    testing_support::processEvents();
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 1}));
}

TEST(Cubit, DeliversEachValueOnlyToListenersPresentWhenItWasPublished)
{
    CounterCubit cubit;
    QObject early;
    QObject late;
    std::vector<int> earlySeen;
    std::vector<int> lateSeen;
    cubit.listen(&early, [&](const CounterState &state) { earlySeen.push_back(state.value); });
    cubit.set(1);
    cubit.listen(&late, [&](const CounterState &state) { lateSeen.push_back(state.value); });
    cubit.set(2);
    testing_support::processEvents();
    EXPECT_EQ(earlySeen, (std::vector<int>{1, 2}));
    EXPECT_EQ(lateSeen, (std::vector<int>{2}));
}

TEST(Cubit, StopsDeliveringWhenTheContextDiesOrTheSubscriptionIsCancelled)
{
    CounterCubit cubit;
    auto dying = std::make_unique<QObject>();
    QObject cancelled;
    int dyingCalls = 0;
    int cancelledCalls = 0;
    cubit.listen(dying.get(), [&](const CounterState &) { ++dyingCalls; });
    auto subscription = cubit.listen(&cancelled, [&](const CounterState &) { ++cancelledCalls; });

    cubit.set(1);
    dying.reset(); // a value already queued for a dead context is dropped
    subscription.cancel();
    testing_support::processEvents();
    cubit.set(2);
    testing_support::processEvents();
    EXPECT_EQ(dyingCalls, 0);
    EXPECT_EQ(cancelledCalls, 0);
}

TEST(Cubit, PublishesNothingAfterClose)
{
    CounterCubit cubit;
    QObject context;
    int calls = 0;
    int changed = 0;
    cubit.listen(&context, [&](const CounterState &) { ++calls; });
    QObject::connect(&cubit, &kestrum::core::StateHolder::stateChanged, &context, [&] { ++changed; });
    cubit.set(1);
    cubit.close();
    cubit.close();
    cubit.set(2);
    testing_support::processEvents();
    EXPECT_TRUE(cubit.isClosed());
    EXPECT_EQ(cubit.state().value, 1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(changed, 1);
}
