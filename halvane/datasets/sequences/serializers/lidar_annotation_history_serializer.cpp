#include "halvane/datasets/sequences/serializers/lidar_annotation_history_serializer.h"

#include "kestrum_api/models/annotation_user.h"
#include "kestrum_api/models/sequence_version.h"

#include <stdexcept>

namespace halvane::sequences {

namespace {

QUuid requiredHistoryUuid(const std::optional<QString> &text, const char *what)
{
    if (!text)
        throw std::invalid_argument(std::string(what) + " is null");
    const QUuid uid = QUuid::fromString(*text);
    if (uid.isNull())
        throw std::invalid_argument(std::string(what) + " is not a UUID");
    return uid;
}

} // namespace

LidarAnnotationHistoryItem LidarAnnotationHistoryItemSerializer::fromSequenceVersion(
    const kestrum::api::SequenceVersion &version)
{
    LidarAnnotationHistoryItem item;
    item.uid = requiredHistoryUuid(version.uid, "The version's uid");
    if (!version.user)
        throw std::invalid_argument("The version's user is null");
    item.user = fromAnnotationUser(*version.user);
    item.duration = version.duration;
    if (!version.diff)
        throw std::invalid_argument("The version's diff is null");
    item.diff = version.diff;
    item.merged = version.merged;
    if (!version.createdAt)
        throw std::invalid_argument("The version's creation time is null");
    item.createdAt = *version.createdAt;
    return item;
}

HistoryItemUser
LidarAnnotationHistoryItemSerializer::fromAnnotationUser(const kestrum::api::AnnotationUser &user)
{
    HistoryItemUser converted;
    converted.uid = requiredHistoryUuid(user.uid, "The user's uid");
    if (!user.fullName)
        throw std::invalid_argument("The user's full name is null");
    converted.fullName = *user.fullName;
    converted.username = user.username;
    converted.picture = user.picture;
    return converted;
}

} // namespace halvane::sequences
