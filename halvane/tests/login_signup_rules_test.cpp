#include "halvane/login/signup_rules.h"

#include <gtest/gtest.h>

namespace {

using halvane::login::SignupDetailsProblem;
using halvane::login::validateSignupDetails;

TEST(SignupRules, FirstBrokenRuleIsReported)
{
    struct Case
    {
        const char *name;
        QString email;
        QString password;
        std::optional<SignupDetailsProblem> problem;
    };
    const Case cases[] = {
        {"empty e-mail", QStringLiteral("  "), QStringLiteral("abcdefg1!"),
         SignupDetailsProblem::requiredFields},
        {"empty password", QStringLiteral("a@b.co"), QString(),
         SignupDetailsProblem::requiredFields},
        {"e-mail with a blank inside", QStringLiteral("a b@c.de"), QStringLiteral("abcdefg1!"),
         SignupDetailsProblem::invalidEmail},
        {"seven characters", QStringLiteral("a@b.co"), QStringLiteral("abcde1!"),
         SignupDetailsProblem::passwordTooShort},
        {"eight spaces", QStringLiteral("a@b.co"), QStringLiteral("        "),
         SignupDetailsProblem::passwordNeedsLettersAndNumbers},
        {"no digit", QStringLiteral("a@b.co"), QStringLiteral("abcdefgh!"),
         SignupDetailsProblem::passwordNeedsLettersAndNumbers},
        {"seven letters and a digit", QStringLiteral("a@b.co"), QStringLiteral("abcdefg1"),
         SignupDetailsProblem::passwordNeedsSymbol},
        {"with punctuation", QStringLiteral("a@b.co"), QStringLiteral("abcdefg1."), std::nullopt},
        {"a blank is no symbol", QStringLiteral("a@b.co"), QStringLiteral("abcdefg1 "),
         SignupDetailsProblem::passwordNeedsSymbol},
        {"an accented letter is a symbol", QStringLiteral("a@b.co"),
         QStringLiteral("abcdefg1\u00e9"), std::nullopt},
        {"local part in other case", QStringLiteral(" Jane.Doe1@Example.com "),
         QStringLiteral("JANE.DOE1"), SignupDetailsProblem::passwordCannotMatchEmail},
        {"whole e-mail", QStringLiteral("jane.doe1@example.com"),
         QStringLiteral("Jane.Doe1@example.com"), SignupDetailsProblem::passwordCannotMatchEmail},
        {"domain without a dot", QStringLiteral("a@localhost"), QStringLiteral("abcdefg1!"),
         std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(validateSignupDetails(c.email, c.password), c.problem);
        // The inline mark agrees with the rules once both fields hold something.
        if (!c.password.isEmpty() && !c.email.trimmed().isEmpty() &&
            c.problem != SignupDetailsProblem::invalidEmail) {
            EXPECT_EQ(halvane::login::signupPasswordHasError(c.password, c.email),
                      c.problem.has_value());
        }
    }
}

TEST(SignupRules, EmailIsTrimmedAndLowerCasedButNotMarkedWhileEmpty)
{
    EXPECT_EQ(halvane::login::normalizedSignupEmail(QStringLiteral("  A@B.Co ")),
              QStringLiteral("a@b.co"));
    EXPECT_EQ(halvane::login::signupEmailLocalPart(QStringLiteral("noatsign")),
              QStringLiteral("noatsign"));
    EXPECT_FALSE(halvane::login::signupEmailHasError(QStringLiteral("   ")));
    EXPECT_TRUE(halvane::login::signupEmailHasError(QStringLiteral("a b")));
    EXPECT_FALSE(halvane::login::signupPasswordHasError(QString(), QStringLiteral("a@b.co")));
}

} // namespace
