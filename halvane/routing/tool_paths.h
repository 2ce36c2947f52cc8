#pragma once

#include "halvane/routing/query_map.h"
#include "halvane/routing/route_param_enums.h"
#include "halvane/routing/route_path.h"

#include <QJsonObject>
#include <QUuid>

#include <optional>

namespace halvane {

// Pages with a fixed address, title and analytics name and no properties.
#define HALVANE_FIXED_PATH(Name, url, title, analyticsName)                                        \
    class Name final : public RoutePath                                                            \
    {                                                                                              \
        HALVANE_ROUTE_PATH(Name)                                                                   \
    public:                                                                                        \
        [[nodiscard]] QString fullUrl() const override { return QStringLiteral(url); }             \
        [[nodiscard]] QString screenName() const override { return QStringLiteral(title); }        \
        [[nodiscard]] PageSessionTrackerScreenInfo screenInfoForAnalytics() const override         \
        {                                                                                          \
            return {QStringLiteral(analyticsName), std::nullopt};                                  \
        }                                                                                          \
    };

HALVANE_FIXED_PATH(AnalyticsDashboardPath, "/analytics", "Analytics", "Analytics Dashboard")
HALVANE_FIXED_PATH(AnalyticsActiveUsersPath, "/analytics/active-users", "Analytics · Active Users",
                   "Analytics Active Users")
HALVANE_FIXED_PATH(AnalyticsEngagementPath, "/analytics/engagement", "Analytics · Engagement",
                   "Analytics Engagement")
HALVANE_FIXED_PATH(AnalyticsHeatmapPath, "/analytics/heatmap", "Activity Heatmap",
                   "Analytics Heatmap")
HALVANE_FIXED_PATH(PolygonEditorDemoPath, "polygon_demo", "Polygon Editor Demo",
                   "Polygon Editor Demo")
HALVANE_FIXED_PATH(MultiWindowsDemoPath, "windows_demo", "Windows Demo", "Windows Demo")
HALVANE_FIXED_PATH(SampleBoardPath, "/board_sample", "Board Sample", "Board Sample")
HALVANE_FIXED_PATH(SampleProjectBlockPath, "/board_project_block", "Project Block Sample",
                   "Project Block Sample")
HALVANE_FIXED_PATH(ScrollablePageFrameDemoPath, "/page_frame_scrollable",
                   "Scrollable Page Frame Demo", "Scrollable Page Frame Demo")
HALVANE_FIXED_PATH(NonScrollablePageFrameDemoPath, "/page_frame_non_scrollable",
                   "Non-Scrollable Page Frame Demo", "Non-Scrollable Page Frame Demo")
HALVANE_FIXED_PATH(KlfViewerPath, "klf", "KLF Viewer", "KLF Viewer")
HALVANE_FIXED_PATH(ImageSegmentationEditorPath, "/semseg", "Image Segmentation Editor",
                   "Image Segmentation Editor")
HALVANE_FIXED_PATH(WebGpuPocPath, "/webgpu_poc", "WebGPU POC", "WebGPU POC")
HALVANE_FIXED_PATH(TroubleshootPath, "/troubleshoot", "System Diagnostics", "System Diagnostics")

#undef HALVANE_FIXED_PATH

class PapersPath final : public RoutePath
{
    HALVANE_ROUTE_PATH(PapersPath)
public:
    explicit PapersPath(std::optional<QueryMap> queryParams = std::nullopt)
        : m_queryParams(std::move(queryParams))
    {}
    [[nodiscard]] const std::optional<QueryMap> &queryParams() const { return m_queryParams; }
    [[nodiscard]] QString fullUrl() const override;
    [[nodiscard]] QString screenName() const override { return QStringLiteral("Papers"); }
    [[nodiscard]] PageSessionTrackerScreenInfo screenInfoForAnalytics() const override
    {
        return {QStringLiteral("Papers"), std::nullopt};
    }
    [[nodiscard]] QVariantList props() const override
    {
        return {fullUrl(), optionalQueryMapVariant(m_queryParams)};
    }

protected:
    [[nodiscard]] std::optional<QString> globalKeyText() const override
    {
        return QStringLiteral("PapersPath");
    }

private:
    std::optional<QueryMap> m_queryParams;
};

// Top-level pages of one text identifier: "prefix" and the identifier, a title lead (or a
// fixed title) and the identifier sent to analytics under its field name.
#define HALVANE_TEXT_ID_PATH(Name, field, prefix, titleLead, fixedTitle, analyticsName, inProps)   \
    class Name final : public RoutePath                                                            \
    {                                                                                              \
        HALVANE_ROUTE_PATH(Name)                                                                   \
    public:                                                                                        \
        explicit Name(QString value) : m_value(std::move(value)) {}                                \
        [[nodiscard]] const QString &field() const { return m_value; }                             \
        [[nodiscard]] QString fullUrl() const override                                             \
        {                                                                                          \
            return QStringLiteral(prefix) + m_value;                                               \
        }                                                                                          \
        [[nodiscard]] QString screenName() const override                                          \
        {                                                                                          \
            return fixedTitle ? QStringLiteral(titleLead) : QStringLiteral(titleLead) + m_value;   \
        }                                                                                          \
        [[nodiscard]] PageSessionTrackerScreenInfo screenInfoForAnalytics() const override         \
        {                                                                                          \
            return {QStringLiteral(analyticsName),                                                 \
                    QJsonObject{{QStringLiteral(#field), m_value}}};                               \
        }                                                                                          \
        [[nodiscard]] QVariantList props() const override                                          \
        {                                                                                          \
            return inProps ? QVariantList{fullUrl(), m_value} : QVariantList{fullUrl()};           \
        }                                                                                          \
                                                                                                   \
    private:                                                                                       \
        QString m_value;                                                                           \
    };

HALVANE_TEXT_ID_PATH(ArticlePath, uid, "/article/", "Article · ", false, "Article", false)
HALVANE_TEXT_ID_PATH(PracticeTaskPath, practiceTaskUid, "/practice-tasks/", "Practice Task", true,
                     "Practice Task", false)
HALVANE_TEXT_ID_PATH(LearningModuleDetailsPath, moduleIdentifier, "/learning/modules/",
                     "Learning Module · ", false, "Learning Module", true)
HALVANE_TEXT_ID_PATH(LearningLessonDetailsPath, lessonIdentifier, "/learning/lessons/", "Lesson · ",
                     false, "Learning Lesson", true)

#undef HALVANE_TEXT_ID_PATH

// Top-level pages of one UUID.
#define HALVANE_UUID_PATH(Name, field, prefix, titleLead, analyticsName)                           \
    class Name final : public RoutePath                                                            \
    {                                                                                              \
        HALVANE_ROUTE_PATH(Name)                                                                   \
    public:                                                                                        \
        explicit Name(QUuid value) : m_value(value) {}                                             \
        [[nodiscard]] const QUuid &field() const { return m_value; }                               \
        [[nodiscard]] QString fullUrl() const override { return QStringLiteral(prefix) + text(); } \
        [[nodiscard]] QString screenName() const override                                          \
        {                                                                                          \
            return QStringLiteral(titleLead) + text();                                             \
        }                                                                                          \
        [[nodiscard]] PageSessionTrackerScreenInfo screenInfoForAnalytics() const override         \
        {                                                                                          \
            return {QStringLiteral(analyticsName), QJsonObject{{QStringLiteral(#field), text()}}}; \
        }                                                                                          \
        [[nodiscard]] QVariantList props() const override { return {fullUrl(), m_value}; }         \
                                                                                                   \
    private:                                                                                       \
        [[nodiscard]] QString text() const { return m_value.toString(QUuid::WithoutBraces); }      \
        QUuid m_value;                                                                             \
    };

HALVANE_UUID_PATH(SessionDetailsPath, sessionUid, "/sessions/", "Session · ", "Session Info")
HALVANE_UUID_PATH(WorkBatchPath, workBatchUid, "/work_batches/", "Work Batch · ", "Work Batch")

#undef HALVANE_UUID_PATH

class AnalyticsSessionReplayPath final : public RoutePath
{
    HALVANE_ROUTE_PATH(AnalyticsSessionReplayPath)
public:
    explicit AnalyticsSessionReplayPath(std::optional<qint64> user = std::nullopt) : m_user(user) {}
    [[nodiscard]] const std::optional<qint64> &user() const { return m_user; }
    [[nodiscard]] QString fullUrl() const override
    {
        return m_user ? QStringLiteral("/analytics/sessions?user=") + QString::number(*m_user)
                      : QStringLiteral("/analytics/sessions");
    }
    [[nodiscard]] QString screenName() const override
    {
        return QStringLiteral("Analytics · Session Replay");
    }
    [[nodiscard]] PageSessionTrackerScreenInfo screenInfoForAnalytics() const override
    {
        return {QStringLiteral("Analytics Session Replay"), std::nullopt};
    }
    [[nodiscard]] QVariantList props() const override
    {
        return {fullUrl(), optionalVariant(m_user)};
    }

private:
    std::optional<qint64> m_user;
};

class SplatEditorPath final : public RoutePath
{
    HALVANE_ROUTE_PATH(SplatEditorPath)
public:
    explicit SplatEditorPath(std::optional<QString> documentId = std::nullopt)
        : m_documentId(std::move(documentId))
    {}
    [[nodiscard]] const std::optional<QString> &documentId() const { return m_documentId; }
    // The document id is written as it is (no encoding).
    [[nodiscard]] QString fullUrl() const override
    {
        return m_documentId ? QStringLiteral("/editor?doc=") + *m_documentId
                            : QStringLiteral("/editor");
    }
    [[nodiscard]] QString screenName() const override { return QStringLiteral("Splat Editor"); }
    [[nodiscard]] PageSessionTrackerScreenInfo screenInfoForAnalytics() const override;

private:
    std::optional<QString> m_documentId;
};

class BenchmarkPath final : public RoutePath
{
    HALVANE_ROUTE_PATH(BenchmarkPath)
public:
    explicit BenchmarkPath(std::optional<QueryMap> queryParams = std::nullopt)
        : m_queryParams(std::move(queryParams))
    {}
    [[nodiscard]] const std::optional<QueryMap> &queryParams() const { return m_queryParams; }
    [[nodiscard]] QString fullUrl() const override;
    [[nodiscard]] QString screenName() const override { return QStringLiteral("WebGPU Benchmark"); }
    [[nodiscard]] PageSessionTrackerScreenInfo screenInfoForAnalytics() const override
    {
        return {QStringLiteral("WebGPU Benchmark"), std::nullopt};
    }

private:
    std::optional<QueryMap> m_queryParams;
};

class WidgetbookPath final : public RoutePath
{
    HALVANE_ROUTE_PATH(WidgetbookPath)
public:
    explicit WidgetbookPath(std::optional<QString> id = std::nullopt) : m_id(std::move(id)) {}
    [[nodiscard]] const std::optional<QString> &id() const { return m_id; }
    [[nodiscard]] QString fullUrl() const override;
    [[nodiscard]] QString screenName() const override { return QStringLiteral("Widgetbook"); }
    [[nodiscard]] PageSessionTrackerScreenInfo screenInfoForAnalytics() const override
    {
        return {QStringLiteral("Widgetbook"), std::nullopt};
    }

private:
    std::optional<QString> m_id;
};

class GaussianSplatDemo3dPath final : public RoutePath
{
    HALVANE_ROUTE_PATH(GaussianSplatDemo3dPath)
public:
    explicit GaussianSplatDemo3dPath(GSplatRendererVersion renderer) : m_renderer(renderer) {}
    [[nodiscard]] GSplatRendererVersion renderer() const { return m_renderer; }
    [[nodiscard]] QString fullUrl() const override;
    [[nodiscard]] QString screenName() const override
    {
        return QStringLiteral("Gaussian Splats Demo");
    }
    [[nodiscard]] PageSessionTrackerScreenInfo screenInfoForAnalytics() const override
    {
        return {QStringLiteral("Gaussian Splats Demo"), std::nullopt};
    }

private:
    GSplatRendererVersion m_renderer;
};

// The recording viewer; only the first present source (url, then path, then file) is written.
class McapViewerDemoPath final : public RoutePath
{
    HALVANE_ROUTE_PATH(McapViewerDemoPath)
public:
    McapViewerDemoPath(std::optional<QString> url = std::nullopt,
                       std::optional<QString> path = std::nullopt,
                       std::optional<QString> file = std::nullopt)
        : m_url(std::move(url)), m_path(std::move(path)), m_file(std::move(file))
    {}
    [[nodiscard]] const std::optional<QString> &url() const { return m_url; }
    [[nodiscard]] const std::optional<QString> &path() const { return m_path; }
    [[nodiscard]] const std::optional<QString> &file() const { return m_file; }
    [[nodiscard]] QString fullUrl() const override;
    [[nodiscard]] QString screenName() const override { return QStringLiteral("MCAP Viewer"); }
    [[nodiscard]] PageSessionTrackerScreenInfo screenInfoForAnalytics() const override
    {
        return {QStringLiteral("MCAP Viewer"), std::nullopt};
    }

private:
    std::optional<QString> m_url;
    std::optional<QString> m_path;
    std::optional<QString> m_file;
};

} // namespace halvane
