#pragma once

#include "testing/test_helpers.h"

#include <QCoroTask>

#include <exception>
#include <optional>
#include <stdexcept>
#include <type_traits>

namespace testing_support {

// Runs the task to its end on the event loop and returns its result, rethrowing its
// exception (QCoro::waitFor of this QCoro version loses an exception thrown after the task
// suspended and then waits forever).
template <typename T> T runTask(QCoro::Task<T> task, int timeoutMs = 30000)
{
    struct Outcome
    {
        std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> value{};
        std::exception_ptr error;
        bool done = false;
    };
    auto drive = [](QCoro::Task<T> running, Outcome &outcome) -> QCoro::Task<void> {
        try {
            if constexpr (std::is_void_v<T>)
                co_await std::move(running);
            else
                outcome.value = co_await std::move(running);
        } catch (...) {
            outcome.error = std::current_exception();
        }
        outcome.done = true;
    };
    Outcome outcome;
    QCoro::Task<void> driving = drive(std::move(task), outcome);
    if (!testing_support::waitUntil([&outcome] { return outcome.done; }, timeoutMs))
        throw std::runtime_error("The task did not finish in time");
    if (outcome.error)
        std::rethrow_exception(outcome.error);
    if constexpr (!std::is_void_v<T>)
        return std::move(*outcome.value);
}

} // namespace testing_support
