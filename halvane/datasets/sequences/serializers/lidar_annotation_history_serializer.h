#pragma once

#include "halvane/datasets/sequences/models/lidar_annotation_history_item.h"

namespace kestrum::api {
struct AnnotationUser;
struct SequenceVersion;
} // namespace kestrum::api

namespace halvane::sequences {

// Reads annotation versions. A version without uid, diff or creation time, or a user without
// uid or full name, throws std::invalid_argument.
class LidarAnnotationHistoryItemSerializer
{
public:
    [[nodiscard]] static LidarAnnotationHistoryItem
    fromSequenceVersion(const kestrum::api::SequenceVersion &version);
    [[nodiscard]] static HistoryItemUser
    fromAnnotationUser(const kestrum::api::AnnotationUser &user);
};

} // namespace halvane::sequences
