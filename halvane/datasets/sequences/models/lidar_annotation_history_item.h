#pragma once

#include "kestrum_api/runtime/api_date_time.h"

#include <QString>
#include <QUuid>

#include <memory>
#include <optional>

namespace kestrum::api {
struct FrameGroup;
struct WorkTrackingV1NewAnnotationsDuration;
} // namespace kestrum::api

namespace halvane::sequences {

// The author of one annotation version.
struct HistoryItemUser
{
    QUuid uid;
    QString fullName;
    QString username;
    std::optional<QString> picture;

    bool operator==(const HistoryItemUser &) const = default;
};

// One saved annotation version of a sequence: who, when, how long, the changes and the merged
// result.
struct LidarAnnotationHistoryItem
{
    QUuid uid;
    kestrum::api::ApiDateTime createdAt;
    HistoryItemUser user;
    std::shared_ptr<const kestrum::api::WorkTrackingV1NewAnnotationsDuration> duration;
    std::shared_ptr<const kestrum::api::FrameGroup> diff;
    std::shared_ptr<const kestrum::api::FrameGroup> merged;

    [[nodiscard]] bool operator==(const LidarAnnotationHistoryItem &other) const;
};

} // namespace halvane::sequences
