#include "halvane/datasets/sequences/models/lidar_annotation_history_item.h"

#include "kestrum_api/models/frame_group.h"
#include "kestrum_api/models/work_tracking_v_1new_annotations_duration.h"

namespace halvane::sequences {

namespace {

template <typename Record>
bool sameHistoryRecord(const std::shared_ptr<const Record> &a,
                       const std::shared_ptr<const Record> &b)
{
    return a == b || (a && b && *a == *b);
}

} // namespace

bool LidarAnnotationHistoryItem::operator==(const LidarAnnotationHistoryItem &other) const
{
    return uid == other.uid && createdAt == other.createdAt && user == other.user &&
           sameHistoryRecord(duration, other.duration) && sameHistoryRecord(diff, other.diff) &&
           sameHistoryRecord(merged, other.merged);
}

} // namespace halvane::sequences
