#include "platform/console/url_scrub.h"

#include <QRegularExpression>
#include <QUrl>

namespace platform {

namespace {

// A scheme, "://" and everything up to white space, a quote or an angle bracket.
const QRegularExpression &urlPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral(R"([A-Za-z][A-Za-z0-9+.\-]*://[^\s"'<>]*)"));
    return pattern;
}

QString scrubOneUrl(QStringView url)
{
    const qsizetype schemeEnd = url.indexOf(QStringLiteral("://")) + 3;
    qsizetype end = url.size();
    for (const QChar stop : {QLatin1Char('?'), QLatin1Char('#')}) {
        const qsizetype found = url.indexOf(stop, schemeEnd);
        if (found >= 0 && found < end)
            end = found;
    }
    QStringView kept = url.left(end);
    // User info sits before the first "@" of the authority.
    const qsizetype authorityEnd = [&] {
        const qsizetype slash = kept.indexOf(QLatin1Char('/'), schemeEnd);
        return slash < 0 ? kept.size() : slash;
    }();
    const qsizetype at = kept.left(authorityEnd).lastIndexOf(QLatin1Char('@'));
    if (at >= schemeEnd)
        return kept.left(schemeEnd).toString() + kept.mid(at + 1).toString();
    return kept.toString();
}

} // namespace

QString withoutUrlSecrets(const QString &text)
{
    if (!text.contains(QStringLiteral("://")))
        return text;
    QString result;
    result.reserve(text.size());
    qsizetype copied = 0;
    auto matches = urlPattern().globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        result += QStringView(text).mid(copied, match.capturedStart() - copied);
        result += scrubOneUrl(match.capturedView());
        copied = match.capturedEnd();
    }
    result += QStringView(text).mid(copied);
    return result;
}

QString loggableUrl(const QUrl &url)
{
    return url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo)
        .toDisplayString();
}

} // namespace platform
