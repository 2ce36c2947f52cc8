#include "platform/support_chat/support_chat_client.h"

namespace platform {

QCoro::Task<> UnavailableSupportChatClient::setLauncherVisible(bool)
{
    throw SupportChatUnavailable();
    co_return;
}

QCoro::Task<> UnavailableSupportChatClient::displayMessenger()
{
    throw SupportChatUnavailable();
    co_return;
}

} // namespace platform
