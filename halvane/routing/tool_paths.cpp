#include "halvane/routing/tool_paths.h"

#include "halvane/routing/uri_codec.h"

namespace halvane {

QString PapersPath::fullUrl() const
{
    const bool withQuery = m_queryParams && !m_queryParams->isEmpty();
    return uri_codec::buildUri(QStringLiteral("/papers/"),
                               withQuery ? m_queryParams : std::nullopt);
}

PageSessionTrackerScreenInfo SplatEditorPath::screenInfoForAnalytics() const
{
    if (!m_documentId)
        return {QStringLiteral("Splat Editor"), std::nullopt};
    return {QStringLiteral("Splat Editor"),
            QJsonObject{{QStringLiteral("documentId"), *m_documentId}}};
}

QString BenchmarkPath::fullUrl() const
{
    if (!m_queryParams || m_queryParams->isEmpty())
        return QStringLiteral("/benchmark");
    return uri_codec::buildUri(QStringLiteral("/benchmark"), m_queryParams);
}

QString WidgetbookPath::fullUrl() const
{
    if (!m_id)
        return QLatin1Char('/') + uri_codec::buildUri(QStringLiteral("widgetbook"), std::nullopt);
    return QLatin1Char('/') + uri_codec::buildUri(QStringLiteral("widgetbook"),
                                                  QueryMap{{QStringLiteral("id"), *m_id}});
}

QString GaussianSplatDemo3dPath::fullUrl() const
{
    return QLatin1Char('/') +
           uri_codec::buildUri(
               QStringLiteral("gsplats"),
               QueryMap{{QStringLiteral("renderer"), gSplatRendererVersionName(m_renderer)}});
}

QString McapViewerDemoPath::fullUrl() const
{
    if (m_url)
        return QStringLiteral("/mcap?url=") + uri_codec::encodeUriComponent(*m_url);
    if (m_path)
        return QStringLiteral("/mcap?path=") + uri_codec::encodeUriComponent(*m_path);
    if (m_file)
        return QStringLiteral("/mcap?file=") + uri_codec::encodeUriComponent(*m_file);
    return QStringLiteral("/mcap");
}

} // namespace halvane
