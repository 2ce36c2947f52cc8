#pragma once

#include "kestrum_common/lidar/lidar_frame_key.h"

#include <QString>
#include <QUuid>

#include <optional>
#include <vector>

namespace halvane::sequences {

// An annotation of a related image item as the editing popup matches it.
struct EditableAnnotationRef
{
    QUuid uid;
    QString kind;
    // Only kinds that carry tracking uids have one.
    std::optional<QUuid> trackingUid;
    bool operator==(const EditableAnnotationRef &) const = default;
};

struct AnnotationEditMatch
{
    std::optional<EditableAnnotationRef> annotation;
    // Matched by uid or tracking uid (not only by kind).
    bool exact = false;
    bool operator==(const AnnotationEditMatch &) const = default;
};

// Going through the item's annotations in order: one with the wanted uid, or with the wanted
// tracking uid, is an exact match (a later exact match replaces an earlier one); while nothing
// matched, the first of the wanted kind is taken without being exact.
[[nodiscard]] AnnotationEditMatch
matchAnnotationToEdit(const std::optional<EditableAnnotationRef> &wanted,
                      const std::vector<EditableAnnotationRef> &annotations);

// The texts shown in place of the editor.
inline constexpr const char *kEditingPopupNoFrameText = "No frame selected. Close.";
inline constexpr const char *kEditingPopupNoAnnotationsText =
    "No annotations for the image at the current frame";
inline constexpr const char *kEditingPopupNoMatchText =
    "No matching annotations to edit at the current frame";
[[nodiscard]] QString editingPopupCameraNotFoundText(std::optional<int> timelineIndex,
                                                     int frameIndexInSequence,
                                                     const QString &sensorId);

// Remembers the first frame the popup showed and whether it has shown another one since; the
// editor animates its entrance only while on that first frame and never navigated away.
class AnnotationPopupFrameTracker
{
public:
    void onFrameShown(const kestrum::common::LidarFrameKey &key);
    [[nodiscard]] bool navigatedAwayFromInitialFrame() const { return m_navigatedAway; }
    [[nodiscard]] const std::optional<kestrum::common::LidarFrameKey> &initialFrame() const
    {
        return m_initial;
    }

private:
    std::optional<kestrum::common::LidarFrameKey> m_initial;
    bool m_navigatedAway = false;
};

} // namespace halvane::sequences
