#include "kestrum_api/operations/path_segment.h"

#include <QUrl>

namespace kestrum::api {

QString pathSegment(const QString &value)
{
    const bool dotsOnly = !value.isEmpty() && value.count(QLatin1Char('.')) == value.size();
    QByteArray encoded = QUrl::toPercentEncoding(value);
    if (dotsOnly)
        encoded.replace(".", "%2E");
    return QString::fromLatin1(encoded);
}

} // namespace kestrum::api
