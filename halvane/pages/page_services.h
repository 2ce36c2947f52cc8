#pragma once

#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

namespace kestrum::common {
class DebugCubit;
}
namespace kestrum::core {
class Clock;
}

namespace halvane {

namespace login {
struct LoginServices;
}
namespace sequences {
struct SequenceDetailPageServices;
}

// What pages of the page table that have no services of their own use of the app: the
// sign-out, the support address (a deployment value; empty when none) and the opener of
// outside links. The root owns them and gives them to its page table.
struct PageServices
{
    std::function<void()> logout;
    QString supportAddress;
    std::function<void(const QUrl &)> openUrl;
    // What the login and validate-e-mail pages read; without it their addresses show the
    // not-found page. Not owned.
    const login::LoginServices *login = nullptr;
    // The app's clock and staff debug switches (the multi-window demo page); not owned. Without
    // a clock the page uses the system clock.
    kestrum::core::Clock *clock = nullptr;
    const kestrum::common::DebugCubit *debug = nullptr;
    // What the sequence detail page reads; without it its addresses show the not-found page.
    std::shared_ptr<const sequences::SequenceDetailPageServices> sequencePage;
};

} // namespace halvane
