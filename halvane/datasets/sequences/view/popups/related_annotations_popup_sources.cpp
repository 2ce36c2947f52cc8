#include "halvane/datasets/sequences/view/popups/related_annotations_popup_sources.h"

#include "halvane/datasets/sequences/cubit/camera_calibration_cubit.h"
#include "halvane/datasets/sequences/view/popups/annotation_editing_image_content.h"

#include "halvane/common/errors/error_sanitizer.h"

#include <kestrum_common/annotations/annotation.h>
#include <kestrum_common/lidar/lidar_frame.h>
#include <kestrum_common/polygon/polyline2d.h>

namespace halvane::sequences {

namespace {

const RelatedDatasetItemInfo *
relatedPopupItem(const RelatedImageSpaceDatasetAnnotationsCubit *related, const QString &imageUrl)
{
    return related ? related->state().getRelatedItemInfoForImage(imageUrl) : nullptr;
}

} // namespace

QString editableAnnotationKindName(kestrum::common::AnnotationKind kind)
{
    using kestrum::common::AnnotationKind;
    switch (kind) {
    case AnnotationKind::box:
        return QStringLiteral("box");
    case AnnotationKind::cuboid:
        return QStringLiteral("cuboid");
    case AnnotationKind::classification:
        return QStringLiteral("classification");
    case AnnotationKind::polygon:
        return QStringLiteral("polygon");
    case AnnotationKind::imageSegmentation:
        return QStringLiteral("imageSegmentation");
    case AnnotationKind::objectMask:
        return QStringLiteral("objectMask");
    case AnnotationKind::invalid:
        break;
    }
    return QStringLiteral("invalid");
}

EditableAnnotationRef editableAnnotationRef(const kestrum::common::Annotation &annotation)
{
    EditableAnnotationRef ref;
    if (annotation.fields().uid)
        ref.uid = QUuid::fromString(*annotation.fields().uid);
    ref.kind = editableAnnotationKindName(annotation.kind());
    if (annotation.hasTrackingUid())
        ref.trackingUid = annotation.objectTrackingUid();
    return ref;
}

RelatedAnnotationsEditingPopupSource::RelatedAnnotationsEditingPopupSource(Inputs inputs,
                                                                           QObject *parent)
    : AnnotationEditingPopupSource(parent), m_inputs(std::move(inputs)), m_related(m_inputs.related)
{
    if (!m_related)
        return;
    connect(m_related, &kestrum::core::StateHolder::stateChanged, this,
            &AnnotationEditingPopupSource::changed);
    // Starts only from the idle state: a load that ran or runs is kept.
    (void)m_related->onInitialLoadRequested();
}

AnnotationEditingPopupSource::Status RelatedAnnotationsEditingPopupSource::status() const
{
    if (!m_related)
        return Status::noValue;
    const auto &items = m_related->state().items;
    if (items.hasError() && !items.hasData())
        return Status::error;
    if (!items.hasData())
        return Status::loading;
    return *items.data ? Status::loaded : Status::noValue;
}

QString RelatedAnnotationsEditingPopupSource::errorText() const
{
    if (!m_related || !m_related->state().items.hasError())
        return {};
    return ErrorSanitizer::forLoading(m_related->state().items.error);
}

std::optional<EditingPopupRelatedItem>
RelatedAnnotationsEditingPopupSource::relatedItemForImage(const QString &imageUrl) const
{
    const RelatedDatasetItemInfo *info = relatedPopupItem(m_related, imageUrl);
    if (!info)
        return std::nullopt;
    EditingPopupRelatedItem item;
    item.itemUid = QUuid::fromString(info->datasetItemUid);
    for (const auto &annotation : info->annotations)
        if (annotation)
            item.annotations.push_back(editableAnnotationRef(*annotation));
    return item;
}

QWidget *
RelatedAnnotationsEditingPopupSource::createContent(const AnnotationEditingContentRequest &request,
                                                    QWidget *parent)
{
    if (m_inputs.content)
        if (const RelatedDatasetItemInfo *info = relatedPopupItem(m_related, request.imageUrl))
            return m_inputs.content(request, *info, parent);
    return createAnnotationEditingImageContent(request, {}, parent);
}

std::optional<kestrum::common::Polyline2d> RelatedAnnotationsEditingPopupSource::project3dFigure(
    const QUuid &trackingUid, const kestrum::common::LidarFrameKey &frame, ProjectionImageSize size,
    const kestrum::common::LidarCameraImage &image) const
{
    if (!m_inputs.figures3d)
        return std::nullopt;
    const CameraCalibrationState calibration =
        m_inputs.calibration ? m_inputs.calibration->state() : CameraCalibrationState{};
    return projectTracked3dFigure(trackingUid, m_inputs.figures3d(image), frame, calibration, size,
                                  image);
}

RelatedAnnotationsSemsegPopupSource::RelatedAnnotationsSemsegPopupSource(
    RelatedImageSpaceDatasetAnnotationsCubit &related, EditorFactory editor, QObject *parent)
    : SemsegEditorPopupSource(parent), m_related(&related), m_editor(std::move(editor))
{
    connect(&related, &kestrum::core::StateHolder::stateChanged, this,
            &SemsegEditorPopupSource::changed);
    (void)related.onInitialLoadRequested();
}

const RelatedDatasetItemInfo *
RelatedAnnotationsSemsegPopupSource::item(const QString &imageUrl) const
{
    return relatedPopupItem(m_related, imageUrl);
}

SemsegRelatedItemState
RelatedAnnotationsSemsegPopupSource::relatedState(const QString &imageUrl) const
{
    SemsegRelatedItemState state;
    if (!m_related)
        return state;
    const auto &items = m_related->state().items;
    state.loading = items.inProgress || items.isIdle();
    state.failed = items.hasError();
    state.hasItem = item(imageUrl) != nullptr;
    return state;
}

std::optional<QUuid>
RelatedAnnotationsSemsegPopupSource::relatedItemUid(const QString &imageUrl) const
{
    const RelatedDatasetItemInfo *info = item(imageUrl);
    return info ? std::optional(QUuid::fromString(info->datasetItemUid)) : std::nullopt;
}

std::size_t
RelatedAnnotationsSemsegPopupSource::relatedItemFingerprint(const QString &imageUrl) const
{
    const RelatedDatasetItemInfo *info = item(imageUrl);
    if (!info)
        return 0;
    auto found = m_seen.find(imageUrl);
    if (found == m_seen.end()) {
        m_seen.emplace(imageUrl, SeenItem{*info, 1});
        return 1;
    }
    if (!(found->second.info == *info)) {
        found->second.info = *info;
        ++found->second.version;
    }
    return found->second.version;
}

void RelatedAnnotationsSemsegPopupSource::reloadItem(const QUuid &itemUid)
{
    if (m_related)
        (void)m_related->reloadItem(itemUid.toString(QUuid::WithoutBraces));
}

QWidget *
RelatedAnnotationsSemsegPopupSource::createEditor(const kestrum::common::LidarFrame &frame,
                                                  const kestrum::common::LidarCameraImage &image,
                                                  const QUuid &itemUid, QWidget *parent)
{
    (void)itemUid;
    const RelatedDatasetItemInfo *info = item(image.imageUrl);
    if (!m_editor || !info)
        return nullptr;
    return m_editor(frame, image, *info, parent);
}

} // namespace halvane::sequences
