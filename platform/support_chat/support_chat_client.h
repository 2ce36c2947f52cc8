#pragma once

#include <QCoroTask>

#include <stdexcept>

namespace platform {

// The support-chat service's client: a launcher button it draws over the app and the chat
// window it opens. The service does not run in the desktop app, so its one implementation
// here refuses every call.
class SupportChatClient
{
public:
    virtual ~SupportChatClient() = default;
    virtual QCoro::Task<> setLauncherVisible(bool visible) = 0;
    virtual QCoro::Task<> displayMessenger() = 0;
};

class SupportChatUnavailable : public std::runtime_error
{
public:
    SupportChatUnavailable()
        : std::runtime_error("Support chat is not available in the desktop app")
    {}
};

// Every call fails with SupportChatUnavailable.
class UnavailableSupportChatClient final : public SupportChatClient
{
public:
    QCoro::Task<> setLauncherVisible(bool visible) override;
    QCoro::Task<> displayMessenger() override;
};

} // namespace platform
