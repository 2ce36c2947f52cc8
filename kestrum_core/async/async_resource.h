#pragma once

#include <exception>
#include <optional>
#include <stdexcept>
#include <utility>

namespace kestrum::core {

// Wraps a value that a copy-with may set explicitly, to nothing included.
template<typename T>
struct Nullable
{
    std::optional<T> value;

    bool operator==(const Nullable &) const = default;
};

template<typename T>
[[nodiscard]] Nullable<T> asNullable(std::optional<T> value)
{
    return Nullable<T>{std::move(value)};
}

// The state cell of a load: an optional value, an in-progress flag and an optional error.
// Conventional states: idle, loading, reloading (value kept, in progress), value, failed.
template<typename T>
struct AsyncResource
{
    std::optional<T> data;
    bool inProgress = false;
    std::exception_ptr error;

    [[nodiscard]] bool isIdle() const { return !data && !inProgress && !error; }
    [[nodiscard]] bool hasData() const { return data.has_value(); }
    [[nodiscard]] bool hasError() const { return static_cast<bool>(error); }

    // Each given argument replaces its field; an omitted one keeps it. A given Nullable
    // sets the field to its value, which may be nothing.
    [[nodiscard]] AsyncResource copyWith(std::optional<Nullable<T>> newData = std::nullopt,
                                         std::optional<Nullable<std::exception_ptr>> newError = std::nullopt,
                                         std::optional<bool> newInProgress = std::nullopt) const
    {
        AsyncResource copy = *this;
        if (newData)
            copy.data = std::move(newData->value);
        if (newError)
            copy.error = newError->value.value_or(nullptr);
        if (newInProgress)
            copy.inProgress = *newInProgress;
        return copy;
    }

    static AsyncResource idle() { return {}; }
    static AsyncResource loading() { return {std::nullopt, true, nullptr}; }
    static AsyncResource value(T value) { return {std::move(value), false, nullptr}; }
    static AsyncResource failed(std::exception_ptr error)
    {
        if (!error)
            throw std::invalid_argument("A failed resource needs an error");
        return {std::nullopt, false, std::move(error)};
    }
    // This resource marked in progress, its value (if any) kept visible.
    [[nodiscard]] AsyncResource reloading() const { return {data, true, nullptr}; }

    // Errors compare by identity: the same caught exception object.
    bool operator==(const AsyncResource &) const = default;
};

} // namespace kestrum::core
