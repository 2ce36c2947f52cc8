#include "halvane/common/utils/support_chat.h"

#include "platform/support_chat/support_chat_client.h"

namespace halvane {

QCoro::Task<> IntercomUtils::displayMessenger(platform::SupportChatClient &client)
{
    auto show = client.setLauncherVisible(true);
    co_await show;
    auto open = client.displayMessenger();
    co_await open;
    auto hide = client.setLauncherVisible(false);
    co_await hide;
}

} // namespace halvane
