#include "halvane/common/utils/currencies.h"
#include "halvane/common/utils/size_formatters.h"
#include "halvane/common/utils/support_chat.h"

#include "platform/support_chat/support_chat_client.h"
#include "testing/task_runner.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// Records the support-chat calls in order; can fail the opening of the chat window.
class RecordingSupportChatClient final : public platform::SupportChatClient
{
public:
    QStringList calls;
    bool failOpening = false;

    QCoro::Task<> setLauncherVisible(bool visible) override
    {
        calls << (visible ? QStringLiteral("show launcher") : QStringLiteral("hide launcher"));
        co_return;
    }
    QCoro::Task<> displayMessenger() override
    {
        calls << QStringLiteral("open chat");
        if (failOpening)
            throw std::runtime_error("chat refused");
        co_return;
    }
};

} // namespace

TEST(CurrencyTable, StartUpRegistersTheKenyanShillingForMoneyTexts)
{
    EXPECT_FALSE(halvane::CurrencyTable::find(QStringLiteral("XTS")).has_value());
    halvane::CurrenciesInitializer::init();
    const auto shilling = halvane::CurrencyTable::find(QStringLiteral("KES"));
    ASSERT_TRUE(shilling.has_value());
    EXPECT_EQ(*shilling,
              (halvane::CurrencyInfo{"KES", 2, "Kenya", "Kenyan Shilling", "Shilling", "Ksh"}));
    EXPECT_EQ(halvane::formatMoneyWithGroupingSeparator(shilling->symbol, 123456,
                                                        shilling->decimalDigits),
              "Ksh1,234.56");
    // A second start-up replaces the entry instead of adding one.
    halvane::CurrenciesInitializer::init();
    EXPECT_EQ(halvane::CurrencyTable::find(QStringLiteral("KES")), shilling);
}

TEST(SupportChat, OpensTheChatBetweenShowingAndHidingTheLauncher)
{
    RecordingSupportChatClient client;
    testing_support::runTask(halvane::IntercomUtils::displayMessenger(client));
    EXPECT_EQ(client.calls, (QStringList{"show launcher", "open chat", "hide launcher"}));

    // Errors are the caller's: the launcher stays as the failed step left it.
    RecordingSupportChatClient failing;
    failing.failOpening = true;
    EXPECT_THROW(testing_support::runTask(halvane::IntercomUtils::displayMessenger(failing)),
                 std::runtime_error);
    EXPECT_EQ(failing.calls, (QStringList{"show launcher", "open chat"}));

    platform::UnavailableSupportChatClient desktop;
    EXPECT_THROW(testing_support::runTask(halvane::IntercomUtils::displayMessenger(desktop)),
                 platform::SupportChatUnavailable);
}
