#include "halvane/services/usage_events/interaction_tracker.h"

#include "halvane/services/page_sessions/page_session_tracker_cubit.h"
#include "halvane/services/usage_events/analytics_event_queue.h"
#include "halvane/services/usage_events/hv_analytics_events.h"

#include <nlohmann/json.hpp>

#include <QJsonDocument>
#include <QJsonObject>

namespace halvane::services {
namespace {

using kestrum::api::Json;

Json baseProperties()
{
    Json json = Json::object();
    json["screen_name"] = "";
    json["app_instance_token"] = PageSessionTrackerCubit::appInstanceToken().toStdString();
    return json;
}

} // namespace

InteractionTracker::InteractionTracker(AnalyticsEventQueue &queue) : m_queue(queue) {}

void InteractionTracker::trackMenuSelection(const QString &selectedItem)
{
    Json json = baseProperties();
    json["menu_id"] = "left_nav";
    json["selected_item"] = selectedItem.toStdString();
    m_queue.enqueue(QStringLiteral("hv_menu_selection"), kestrum::api::JsonObject(std::move(json)));
}

void InteractionTracker::trackFeatureUsed(const kestrum::api::JsonObject &extraProperties)
{
    Json json = baseProperties();
    json["feature_name"] = "dataset_opened";
    for (const auto &[key, value] : extraProperties.json().items())
        json[key] = value;
    m_queue.enqueue(QStringLiteral("hv_feature_used"), kestrum::api::JsonObject(std::move(json)));
}

void InteractionTracker::trackFilterApplied(const QString &filterValue)
{
    Json json = baseProperties();
    json["filter_name"] = "dataset_filter";
    json["filter_value"] = filterValue.toStdString();
    m_queue.enqueue(QStringLiteral("hv_filter_applied"), kestrum::api::JsonObject(std::move(json)));
}

void InteractionTracker::trackExport(const QString &exportType)
{
    Json json = baseProperties();
    json["export_type"] = exportType.toStdString();
    m_queue.enqueue(QStringLiteral("hv_export_initiated"),
                    kestrum::api::JsonObject(std::move(json)));
}

CommonAnalyticsHv::CommonAnalyticsHv(AnalyticsEventQueue &queue) : m_queue(queue) {}

void CommonAnalyticsHv::trackEvent(const kestrum::common::CommonAnalyticsEvent &event)
{
    if (event.name != QLatin1String("LidarCuboidCloneUsed"))
        return;
    trackLidarCuboidCloneUsed(event.properties.value(QStringLiteral("cloneType")).toString() ==
                              QLatin1String("currentFrame"));
}

void CommonAnalyticsHv::trackPlatformSpecificEvent(const QString &name,
                                                   const QVariantMap &properties)
{
    const QByteArray text =
        QJsonDocument(QJsonObject::fromVariantMap(properties)).toJson(QJsonDocument::Compact);
    m_queue.enqueue(name, kestrum::api::JsonObject(Json::parse(text.toStdString())));
}

void CommonAnalyticsHv::trackPlatformSpecificEvent(const HvAnalyticsEvent &event)
{
    m_queue.enqueue(event.name(), event.properties());
}

void CommonAnalyticsHv::trackLidarCuboidCloneUsed(bool currentFrameOnly)
{
    m_queue.enqueue(QStringLiteral("lidar_cuboid_clone_used"),
                    kestrum::api::JsonObject(
                        Json{{"clone_type", currentFrameOnly ? "currentFrame" : "entireTrack"}}));
}

FeatureEngagementTracker::FeatureEngagementTracker(AnalyticsEventQueue &queue) : m_queue(queue) {}

} // namespace halvane::services
