#pragma once

#include "halvane/datasets/sequences/view/popups/annotation_editing_frame_content.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QUuid>

#include <optional>
#include <vector>

class QAction;

namespace halvane::sequences {

class SequenceImageSpaceView;
class SequenceViewerWidget;
struct RelatedDatasetItemInfo;
struct SequenceKnownLabel;

// The kind of annotation the editing popup opens on: boxes, polygons or left open.
enum class CameraWindowEditKind { open, boxes, polygons };

// What the "Edit annotations" entry opens the popup with.
struct CameraWindowEditChoice
{
    std::optional<EditableAnnotationRef> annotation;
    // The annotation was picked (the only visible one), not only its kind.
    bool identified = false;
    bool operator==(const CameraWindowEditChoice &) const = default;
};

// The item's kind when it holds only boxes or only polygons; open with both or neither.
[[nodiscard]] CameraWindowEditKind cameraWindowEditKindOf(const RelatedDatasetItemInfo &item);
// The item's one annotation whose tracking uid is not hidden (annotations without one count as
// shown) is picked; otherwise the first annotation of the kind, not identified.
[[nodiscard]] CameraWindowEditChoice cameraWindowEditChoice(const RelatedDatasetItemInfo &item,
                                                            CameraWindowEditKind kind,
                                                            const std::vector<QUuid> &hidden);
// The object-mask editor needs a label other than "Unlabeled" (0) and "Unknown" (255).
[[nodiscard]] bool
hasPredefinedSegmentationLabels(const std::vector<SequenceKnownLabel> &knownLabels);

// The entries of one camera window to its popups, as the window's actions (buttons at its top
// right): "Edit annotations" opens the annotation editing popup once the related image
// annotations are loaded and the shown image has its item; "Segment image" opens the
// object-mask popup once the sequence has labels to paint with and the image's item was read
// again. Lives as long as the window.
class CameraWindowPopupActions final : public QObject
{
    Q_OBJECT

public:
    CameraWindowPopupActions(SequenceViewerWidget &viewer, SequenceImageSpaceView &window);

    [[nodiscard]] QAction *editAnnotations() const { return m_editAnnotations; }
    [[nodiscard]] QAction *segmentImage() const { return m_segmentImage; }

    void onEditAnnotationsPressed();
    QCoro::Task<void> onSegmentImagePressed();

private:
    QPointer<SequenceViewerWidget> m_viewer;
    SequenceImageSpaceView &m_window;
    QAction *m_editAnnotations = nullptr;
    QAction *m_segmentImage = nullptr;
    bool m_segmenting = false;
};

} // namespace halvane::sequences
