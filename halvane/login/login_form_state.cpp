#include "halvane/login/login_form_state.h"

namespace halvane::login {

qint64 wholeSeconds(std::chrono::milliseconds duration)
{
    return std::chrono::duration_cast<std::chrono::seconds>(duration).count();
}

QString sendButtonLabel(std::chrono::milliseconds timeToRetry)
{
    if (timeToRetry > std::chrono::milliseconds(0))
        return QStringLiteral("Retry in %1 seconds").arg(wholeSeconds(timeToRetry));
    return QStringLiteral("Send code");
}

} // namespace halvane::login
