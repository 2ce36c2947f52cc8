#include "platform/crash_reporter/crash_reporter.h"

#include <gtest/gtest.h>

#include <stdexcept>

TEST(CrashDsn, ParsesTheStoreEndpointOrRefusesWithoutRepeatingTheKey)
{
    struct Case
    {
        const char *dsn;
        const char *store; // nullptr: refused
    };
    const Case cases[] = {
        {"https://abc@o1.ingest.example.test/42", "https://o1.ingest.example.test/api/42/store/"},
        {"http://abc@127.0.0.1:9000/sub/path/7", "http://127.0.0.1:9000/sub/path/api/7/store/"},
        {"https://o1.ingest.example.test/42", nullptr},
        {"https://abc@o1.ingest.example.test/", nullptr},
        {"ftp://abc@host/1", nullptr},
        {"secretkey-no-scheme", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.dsn);
        if (!c.store) {
            try {
                platform::CrashDsn::parse(QString::fromUtf8(c.dsn));
                ADD_FAILURE() << "expected a refusal";
            } catch (const std::invalid_argument &error) {
                EXPECT_EQ(std::string(error.what()).find("abc"), std::string::npos);
                EXPECT_EQ(std::string(error.what()).find("secretkey"), std::string::npos);
            }
            continue;
        }
        const auto dsn = platform::CrashDsn::parse(QString::fromUtf8(c.dsn));
        EXPECT_EQ(dsn.publicKey, QStringLiteral("abc"));
        EXPECT_EQ(dsn.storeUrl.toString(), QString::fromUtf8(c.store));
    }
}

TEST(CrashReporter, KeepsTheLatestBreadcrumbsOnly)
{
    platform::CrashReporter reporter;
    reporter.start(platform::CrashReporterOptions{QStringLiteral("http://k@127.0.0.1:1/1")}, {});
    for (int i = 0; i < platform::CrashReporter::kMaxBreadcrumbs + 5; ++i)
        reporter.addBreadcrumb(QString::number(i));
    ASSERT_EQ(reporter.breadcrumbs().size(), platform::CrashReporter::kMaxBreadcrumbs);
    EXPECT_EQ(reporter.breadcrumbs().first().message, QStringLiteral("5"));
}
