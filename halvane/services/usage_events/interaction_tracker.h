#pragma once

#include "kestrum_api/runtime/api_json.h"
#include "kestrum_common/utils/common_app_interfaces.h"

#include <QString>

namespace halvane::services {

class AnalyticsEventQueue;
class HvAnalyticsEvent;

// Builds the app's interaction events; each starts from "screen_name" (empty) and
// "app_instance_token", then adds its own properties.
class InteractionTracker
{
public:
    explicit InteractionTracker(AnalyticsEventQueue &queue);

    void trackMenuSelection(const QString &selectedItem);
    // Extra properties come last and may replace the others ("feature_name" included).
    void trackFeatureUsed(const kestrum::api::JsonObject &extraProperties);
    void trackFilterApplied(const QString &filterValue);
    void trackExport(const QString &exportType);

private:
    AnalyticsEventQueue &m_queue;
};

// The app's side of the shared package's analytics: queues the app's own events.
class CommonAnalyticsHv final : public kestrum::common::CommonAnalytics
{
public:
    explicit CommonAnalyticsHv(AnalyticsEventQueue &queue);

    // Shared code's events: the cuboid-clone event is queued; every other one is dropped.
    void trackEvent(const kestrum::common::CommonAnalyticsEvent &event) override;
    // An app event by name, its properties as given.
    void trackPlatformSpecificEvent(const QString &name, const QVariantMap &properties) override;
    void trackPlatformSpecificEvent(const HvAnalyticsEvent &event);
    // The shared package's cuboid-clone event: "lidar_cuboid_clone_used" with "clone_type"
    // "currentFrame" or "entireTrack".
    void trackLidarCuboidCloneUsed(bool currentFrameOnly);

private:
    AnalyticsEventQueue &m_queue;
};

// Provided to the pages; it has no operations of its own.
class FeatureEngagementTracker
{
public:
    explicit FeatureEngagementTracker(AnalyticsEventQueue &queue);

private:
    AnalyticsEventQueue &m_queue;
};

} // namespace halvane::services
