#pragma once

#include <QString>

#include <optional>

namespace halvane::authentication {

enum class LoginStatus { idle, loading, success, error };

// The state of one coworker form's id-token sign-in.
struct IdTokenLoginState
{
    LoginStatus status = LoginStatus::idle;
    std::optional<QString> error;

    // A given error (present or absent) replaces the old one; an omitted one keeps it.
    [[nodiscard]] IdTokenLoginState
    copyWith(LoginStatus newStatus,
             std::optional<std::optional<QString>> newError = std::nullopt) const
    {
        return {newStatus, newError ? *newError : error};
    }
    bool operator==(const IdTokenLoginState &) const = default;
};

enum class LoginOutcome { success, needsPhone, failure };

// The answer of one id-token sign-in; message only for failure.
struct LoginResult
{
    LoginOutcome outcome = LoginOutcome::success;
    QString message;

    [[nodiscard]] static LoginResult success() { return {LoginOutcome::success, {}}; }
    [[nodiscard]] static LoginResult needsPhone() { return {LoginOutcome::needsPhone, {}}; }
    [[nodiscard]] static LoginResult failure(QString message)
    {
        return {LoginOutcome::failure, std::move(message)};
    }
    bool operator==(const LoginResult &) const = default;
};

} // namespace halvane::authentication
