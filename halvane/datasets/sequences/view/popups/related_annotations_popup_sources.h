#pragma once

#include "halvane/datasets/sequences/cubit/related_image_space_dataset_annotations_cubit.h"
#include "halvane/datasets/sequences/view/popups/annotation_editing_popup_frames_coordinator.h"
#include "halvane/datasets/sequences/view/popups/annotation_projection_figures.h"
#include "halvane/datasets/sequences/view/popups/semseg_editor_popup_frames_view.h"

#include <QPointer>

#include <functional>
#include <map>

namespace halvane::sequences {

class CameraCalibrationCubit;

// How the popups match annotation kinds ("box", "polygon", ...).
[[nodiscard]] QString editableAnnotationKindName(kestrum::common::AnnotationKind kind);
[[nodiscard]] EditableAnnotationRef
editableAnnotationRef(const kestrum::common::Annotation &annotation);

// The editing popup's source over the viewer's related image annotations: the status of their
// load, each image's item and its annotations, the item pages' editing content and the 3D
// figures of the viewer projected onto the camera image.
class RelatedAnnotationsEditingPopupSource final : public AnnotationEditingPopupSource
{
    Q_OBJECT

public:
    // The item pages' editing content for the item; absent: the image editor on the image.
    using ContentFactory =
        std::function<QWidget *(const AnnotationEditingContentRequest &request,
                                const RelatedDatasetItemInfo &item, QWidget *parent)>;
    struct Inputs
    {
        RelatedImageSpaceDatasetAnnotationsCubit *related = nullptr;
        CameraCalibrationCubit *calibration = nullptr;
        // The viewer's 3D figures and the compression strength for the camera image.
        std::function<Tracked3dFigureSources(const kestrum::common::LidarCameraImage &image)>
            figures3d;
        ContentFactory content;
    };

    explicit RelatedAnnotationsEditingPopupSource(Inputs inputs, QObject *parent = nullptr);

    [[nodiscard]] Status status() const override;
    [[nodiscard]] QString errorText() const override;
    [[nodiscard]] std::optional<EditingPopupRelatedItem>
    relatedItemForImage(const QString &imageUrl) const override;
    [[nodiscard]] QWidget *createContent(const AnnotationEditingContentRequest &request,
                                         QWidget *parent) override;
    [[nodiscard]] std::optional<kestrum::common::Polyline2d>
    project3dFigure(const QUuid &trackingUid, const kestrum::common::LidarFrameKey &frame,
                    ProjectionImageSize size,
                    const kestrum::common::LidarCameraImage &image) const override;

private:
    Inputs m_inputs;
    QPointer<RelatedImageSpaceDatasetAnnotationsCubit> m_related;
};

// The object-mask popup's source over the viewer's related image annotations; the mask
// editor itself is made by the given factory (none: no editor is shown).
class RelatedAnnotationsSemsegPopupSource final : public SemsegEditorPopupSource
{
    Q_OBJECT

public:
    using EditorFactory = std::function<QWidget *(
        const kestrum::common::LidarFrame &frame, const kestrum::common::LidarCameraImage &image,
        const RelatedDatasetItemInfo &item, QWidget *parent)>;

    RelatedAnnotationsSemsegPopupSource(RelatedImageSpaceDatasetAnnotationsCubit &related,
                                        EditorFactory editor, QObject *parent = nullptr);

    [[nodiscard]] SemsegRelatedItemState relatedState(const QString &imageUrl) const override;
    [[nodiscard]] std::optional<QUuid> relatedItemUid(const QString &imageUrl) const override;
    // Changes each time the image's item differs by value from the one seen before.
    [[nodiscard]] std::size_t relatedItemFingerprint(const QString &imageUrl) const override;
    void reloadItem(const QUuid &itemUid) override;
    [[nodiscard]] QWidget *createEditor(const kestrum::common::LidarFrame &frame,
                                        const kestrum::common::LidarCameraImage &image,
                                        const QUuid &itemUid, QWidget *parent) override;

private:
    struct SeenItem
    {
        RelatedDatasetItemInfo info;
        std::size_t version = 0;
    };

    [[nodiscard]] const RelatedDatasetItemInfo *item(const QString &imageUrl) const;

    QPointer<RelatedImageSpaceDatasetAnnotationsCubit> m_related;
    EditorFactory m_editor;
    mutable std::map<QString, SeenItem> m_seen;
};

} // namespace halvane::sequences
