#pragma once

#include <QString>

#include <optional>

namespace halvane::login {

// Which rule refused the sign-up details; each has its catalogue message.
enum class SignupDetailsProblem {
    requiredFields,
    invalidEmail,
    passwordTooShort,
    passwordNeedsLettersAndNumbers,
    passwordNeedsSymbol,
    passwordCannotMatchEmail,
};

// The e-mail as the service gets it: trimmed and lower-cased.
[[nodiscard]] QString normalizedSignupEmail(const QString &typed);
// The normalised e-mail up to its first at sign (all of it without one).
[[nodiscard]] QString signupEmailLocalPart(const QString &normalizedEmail);

// Inline marks of the fields, shown only once something was typed.
[[nodiscard]] bool signupEmailHasError(const QString &typedEmail);
[[nodiscard]] bool signupPasswordHasError(const QString &password, const QString &typedEmail);

// The first rule the details break, in the order the form reports them. The password is
// judged exactly as typed (blanks count), a symbol is any character that is neither an ASCII
// letter nor a digit nor white space.
[[nodiscard]] std::optional<SignupDetailsProblem> validateSignupDetails(const QString &typedEmail,
                                                                        const QString &password);

} // namespace halvane::login
