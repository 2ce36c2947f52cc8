#include "halvane/routing/navigation_safe_redirect.h"

#include <QUrl>

namespace halvane {

QString safeLocalRedirect(const QString &redirect)
{
    const QString home = QStringLiteral("/");
    if (!redirect.startsWith(QLatin1Char('/')) || redirect.size() < 1)
        return home;
    if (redirect.size() > 1 &&
        (redirect.at(1) == QLatin1Char('/') || redirect.at(1) == QLatin1Char('\\')))
        return home;
    for (const QChar c : redirect) {
        if (c.unicode() < 0x20 || c == QLatin1Char('\\'))
            return home;
    }
    const QUrl url(redirect);
    if (!url.isValid() || !url.scheme().isEmpty() || !url.host().isEmpty())
        return home;
    return redirect;
}

} // namespace halvane
