#include "halvane/routing/project_add_path.h"

#include "halvane/routing/route_reading.h"
#include "halvane/routing/uri_codec.h"

#include <QJsonDocument>
#include <QJsonParseError>

namespace halvane {

// ProjectsAddPath

ProjectsAddPath ProjectsAddPath::parseQuery(const ProfilePath &profile, const QueryMap &query)
{
    const QueryValue *value = query.find(QStringLiteral("pl"));
    const QString *text = value ? std::get_if<QString>(value) : nullptr;
    if (!text)
        return ProjectsAddPath(profile);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text->toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return ProjectsAddPath(profile);
    return ProjectsAddPath(profile, document.object());
}

ProjectsAddPath ProjectsAddPath::fromReading(ProfilePath profile, const RouteReading &reading)
{
    return parseQuery(profile, reading.preparedQueryAll());
}

QString ProjectsAddPath::fullUrl() const
{
    QueryMap query;
    if (m_productionLine)
        query.set(
            QStringLiteral("pl"),
            QString::fromUtf8(QJsonDocument(*m_productionLine).toJson(QJsonDocument::Compact)));
    return uri_codec::buildUri(profileUrl() + QStringLiteral("/projects/add"), query);
}

QString ProjectsAddPath::screenName() const
{
    return QStringLiteral("Add Project · ") + displayName();
}

PageSessionTrackerScreenInfo ProjectsAddPath::screenInfoForAnalytics() const
{
    return infoWithProps(QStringLiteral("Add project"));
}

QVariantList ProjectsAddPath::props() const
{
    return ProfileContentPath::props()
           << (m_productionLine ? QVariant(m_productionLine->toVariantMap()) : QVariant());
}

} // namespace halvane
