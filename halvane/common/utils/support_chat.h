#pragma once

#include <QCoroTask>

namespace platform {
class SupportChatClient;
}

namespace halvane {

// Opens the support chat in one call: shows the launcher, opens the chat window and, once it
// is open, hides the launcher again; each step waits for the one before. Errors reach the
// caller.
struct IntercomUtils
{
    static QCoro::Task<> displayMessenger(platform::SupportChatClient &client);
};

} // namespace halvane
