#include "halvane/login/signup_rules.h"

#include "kestrum_common/utils/shared_formatting.h"

#include <QRegularExpression>

namespace halvane::login {

namespace {

constexpr int kMinimumPasswordLength = 8;

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}
bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool hasLetter(const QString &password)
{
    return std::any_of(password.begin(), password.end(), isAsciiLetter);
}
bool hasDigit(const QString &password)
{
    return std::any_of(password.begin(), password.end(), isAsciiDigit);
}
bool hasSymbol(const QString &password)
{
    return std::any_of(password.begin(), password.end(), [](QChar c) {
        return !isAsciiLetter(c) && !isAsciiDigit(c) && !c.isSpace();
    });
}

bool matchesEmail(const QString &password, const QString &normalizedEmail)
{
    const QString lowered = password.toLower();
    return lowered == normalizedEmail || lowered == signupEmailLocalPart(normalizedEmail);
}

bool matchesEmailPattern(const QString &normalizedEmail)
{
    return kestrum::common::emailRe().match(normalizedEmail).hasMatch();
}

} // namespace

QString normalizedSignupEmail(const QString &typed)
{
    return typed.trimmed().toLower();
}

QString signupEmailLocalPart(const QString &normalizedEmail)
{
    const qsizetype at = normalizedEmail.indexOf(u'@');
    return at < 0 ? normalizedEmail : normalizedEmail.left(at);
}

bool signupEmailHasError(const QString &typedEmail)
{
    return !typedEmail.trimmed().isEmpty() &&
           !matchesEmailPattern(normalizedSignupEmail(typedEmail));
}

bool signupPasswordHasError(const QString &password, const QString &typedEmail)
{
    if (password.isEmpty())
        return false;
    return password.size() < kMinimumPasswordLength || !hasLetter(password) ||
           !hasDigit(password) || !hasSymbol(password) ||
           matchesEmail(password, normalizedSignupEmail(typedEmail));
}

std::optional<SignupDetailsProblem> validateSignupDetails(const QString &typedEmail,
                                                          const QString &password)
{
    const QString email = normalizedSignupEmail(typedEmail);
    if (email.isEmpty() || password.isEmpty())
        return SignupDetailsProblem::requiredFields;
    if (!matchesEmailPattern(email))
        return SignupDetailsProblem::invalidEmail;
    if (password.size() < kMinimumPasswordLength)
        return SignupDetailsProblem::passwordTooShort;
    if (!hasLetter(password) || !hasDigit(password))
        return SignupDetailsProblem::passwordNeedsLettersAndNumbers;
    if (!hasSymbol(password))
        return SignupDetailsProblem::passwordNeedsSymbol;
    if (matchesEmail(password, email))
        return SignupDetailsProblem::passwordCannotMatchEmail;
    return std::nullopt;
}

} // namespace halvane::login
