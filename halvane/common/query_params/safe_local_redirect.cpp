#include "halvane/common/query_params/safe_local_redirect.h"

#include <QUrl>

namespace halvane {

QString safeLocalRedirect(const QString &target, const QString &fallback)
{
    if (target.isEmpty())
        return fallback;
    if (!target.startsWith(QLatin1Char('/')))
        return fallback;
    if (target.startsWith(QStringLiteral("//")))
        return fallback;
    if (target.startsWith(QStringLiteral("/\\")))
        return fallback;
    if (target.contains(QLatin1Char('\\')))
        return fallback;
    // Control characters (tabs, line breaks) are stripped by browsers and URL parsers in
    // surprising places ("/\t/evil.example"); a local path never needs them.
    for (const QChar c : target) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return fallback;
    }
    const QUrl url(target, QUrl::StrictMode);
    if (!url.isValid())
        return fallback;
    if (!url.scheme().isEmpty() || !url.authority().isEmpty())
        return fallback;
    return target;
}

} // namespace halvane
