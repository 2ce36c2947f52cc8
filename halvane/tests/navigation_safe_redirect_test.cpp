#include "halvane/routing/navigation_safe_redirect.h"

#include <gtest/gtest.h>

namespace {

TEST(NavigationSafeRedirectTest, OnlyLocalPathsAreKept)
{
    const struct
    {
        const char *redirect;
        const char *expected;
    } cases[] = {
        {"/@u/datasets", "/@u/datasets"},
        {"/projects?tab=2", "/projects?tab=2"},
        {"//evil.example/x", "/"},
        {"/\\evil.example", "/"},
        {"https://evil.example/", "/"},
        {"javascript:alert(1)", "/"},
        {"datasets", "/"},
        {"", "/"},
        {"/a\nb", "/"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.redirect);
        EXPECT_EQ(halvane::safeLocalRedirect(QString::fromLatin1(c.redirect)),
                  QString::fromLatin1(c.expected));
    }
}

} // namespace
