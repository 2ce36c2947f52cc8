#include "halvane/datasets/sequences/view/popups/sequence_viewer_cuboid_mask_host.h"

#include "halvane/datasets/sequences/cubit/lidar_sequence_data_loader_cubit.h"
#include "halvane/datasets/sequences/cubit/related_image_space_dataset_annotations_cubit.h"
#include "halvane/datasets/sequences/view/popups/cuboid_mask_dialogs.h"
#include "halvane/datasets/sequences/view/popups/cuboid_mask_outlines.h"
#include "halvane/datasets/sequences/view/providers/sequence_viewer_part_box.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_widget.h"

#include <annotation_editor/editor/lidar_universal_editor_cubit.h>
#include <annotation_editor/editor/widgets/lidar_canvas_figure_kinds.h>
#include <kestrum_common/annotations/annotation.h>
#include <kestrum_common/lidar/frame_selection_and_visibility_controller_cubit.h>
#include <kestrum_ui_kit/dialogs/ks_snackbar.h>

#include <QCoroSignal>

namespace halvane::sequences {

using kestrum::common::LidarCameraImage;
using kestrum::common::pointcloud::PointCloudCuboid;

namespace {

const QString kCuboidMaskUnavailableText =
    QStringLiteral("Mask generation is not available in this build.");

const RelatedDatasetItemInfo *maskHostItem(const RelatedImageSpaceDatasetAnnotationsCubit *related,
                                           const QUuid &itemUid)
{
    if (!related || !related->state().items.hasData() || !*related->state().items.data)
        return nullptr;
    for (const auto &[key, info] : **related->state().items.data)
        if (QUuid::fromString(info.datasetItemUid) == itemUid)
            return &info;
    return nullptr;
}

} // namespace

SequenceViewerCuboidMaskHost::SequenceViewerCuboidMaskHost(SequenceViewerWidget &viewer,
                                                           Services services, QObject *parent)
    : QObject(parent), m_viewer(&viewer), m_services(std::move(services))
{}

std::optional<kestrum::common::LidarFrameKey> SequenceViewerCuboidMaskHost::selectedFrameKey() const
{
    if (!m_viewer)
        return std::nullopt;
    auto *loader = sequenceViewerPart<LidarSequenceDataLoaderCubit>(
        m_viewer->state().dataLoaders.lidarSequenceDataLoaderCubit);
    auto *frames = m_viewer->context().frameSelection;
    if (!loader || !frames)
        return std::nullopt;
    const auto &frame = frames->state().selectedFrameState.frame();
    return frame ? std::optional(frame->frameKey) : std::nullopt;
}

std::vector<PointCloudCuboid>
SequenceViewerCuboidMaskHost::cuboidsForFrame(const kestrum::common::LidarFrameKey &key) const
{
    if (!m_viewer)
        return {};
    // The editor holder declares no meta-object of its own; the slot holds the cuboid
    // editor's universal lidar editor once it exists.
    if (auto *editor = dynamic_cast<annotation_editor::LidarUniversalEditorCubit *>(
            m_viewer->state().cuboidEditor.cuboidEditorCubit)) {
        std::vector<PointCloudCuboid> cuboids;
        for (const auto &figure : editor->allCuboidFigures())
            if (const auto track = figure.as<annotation_editor::LidarCuboidTrackFigureKind>())
                if (const auto *entry = track->cuboidTrack().entryAt(key))
                    cuboids.push_back(entry->cuboid);
        return cuboids;
    }
    return m_services.loadedCuboids ? m_services.loadedCuboids(key)
                                    : std::vector<PointCloudCuboid>{};
}

std::vector<LidarCameraImage>
SequenceViewerCuboidMaskHost::camerasForFrame(const kestrum::common::LidarFrameKey &key) const
{
    if (!m_viewer)
        return {};
    auto *loader = sequenceViewerPart<LidarSequenceDataLoaderCubit>(
        m_viewer->state().dataLoaders.lidarSequenceDataLoaderCubit);
    return loader ? getAllCamerasForFrame(key, loader->state()) : std::vector<LidarCameraImage>{};
}

const CameraCalibrationState &SequenceViewerCuboidMaskHost::calibrationState() const
{
    auto *calibration = m_viewer ? m_viewer->context().cameraCalibration : nullptr;
    return calibration ? calibration->state() : m_noCalibration;
}

bool SequenceViewerCuboidMaskHost::pageShown() const
{
    return m_viewer && m_viewer->isVisible();
}

void SequenceViewerCuboidMaskHost::showMessage(CuboidMaskMessageKind kind, const QString &message)
{
    if (!m_viewer)
        return;
    kestrum::ui_kit::showKsSnackbar(m_viewer, message,
                                    kind == CuboidMaskMessageKind::error
                                        ? kestrum::ui_kit::KsFeedbackVariant::error
                                        : kestrum::ui_kit::KsFeedbackVariant::warning);
}

QCoro::Task<std::optional<LidarCameraImage>>
SequenceViewerCuboidMaskHost::pickCamera(std::vector<LidarCameraImage> cameras)
{
    QPointer<SequenceViewerWidget> viewer = m_viewer;
    if (!viewer)
        co_return std::nullopt;
    co_return co_await showCuboidMaskCameraPicker(viewer, std::move(cameras));
}

QCoro::Task<bool> SequenceViewerCuboidMaskHost::ensureRelatedAnnotationsLoaded()
{
    QPointer<RelatedImageSpaceDatasetAnnotationsCubit> related =
        m_viewer ? m_viewer->context().relatedAnnotations : nullptr;
    if (!related)
        co_return false;
    if (related->state().items.hasData())
        co_return true;
    if (related->state().items.hasError())
        co_return false;
    (void)related->onInitialLoadRequested();
    while (related && !related->isClosed() && !related->state().items.hasData() &&
           !related->state().items.hasError())
        co_await qCoro(related.data(), &kestrum::core::StateHolder::stateChanged);
    co_return related && related->state().items.hasData();
}

std::optional<QUuid>
SequenceViewerCuboidMaskHost::relatedItemForImage(const QString &imageUrl) const
{
    auto *related = m_viewer ? m_viewer->context().relatedAnnotations : nullptr;
    const RelatedDatasetItemInfo *info =
        related ? related->state().getRelatedItemInfoForImage(imageUrl) : nullptr;
    return info ? std::optional(QUuid::fromString(info->datasetItemUid)) : std::nullopt;
}

QCoro::Task<void> SequenceViewerCuboidMaskHost::reloadItem(QUuid itemUid)
{
    QPointer<RelatedImageSpaceDatasetAnnotationsCubit> related =
        m_viewer ? m_viewer->context().relatedAnnotations : nullptr;
    const RelatedDatasetItemInfo *info = maskHostItem(related, itemUid);
    if (!info)
        co_return;
    co_await related->reloadItem(info->datasetItemUid);
}

bool SequenceViewerCuboidMaskHost::itemHasMaskOfObject(const QUuid &itemUid,
                                                       const QUuid &trackingUid) const
{
    const RelatedDatasetItemInfo *info =
        maskHostItem(m_viewer ? m_viewer->context().relatedAnnotations : nullptr, itemUid);
    if (!info)
        return false;
    for (const auto &annotation : info->annotations)
        if (annotation && annotation->kind() == kestrum::common::AnnotationKind::objectMask &&
            annotation->objectTrackingUid() == trackingUid)
            return true;
    return false;
}

QCoro::Task<bool> SequenceViewerCuboidMaskHost::confirmReplaceMask(LidarCameraImage camera,
                                                                   QString label)
{
    QPointer<SequenceViewerWidget> viewer = m_viewer;
    if (!viewer)
        co_return false;
    co_return co_await confirmOverwriteExistingCuboidMask(viewer, std::move(camera),
                                                          std::move(label));
}

QCoro::Task<std::optional<ProjectionImageSize>>
SequenceViewerCuboidMaskHost::imageSize(QString imageUrl)
{
    if (!m_services.imageSize) {
        showMessage(CuboidMaskMessageKind::error, kCuboidMaskUnavailableText);
        co_return std::nullopt;
    }
    co_return co_await m_services.imageSize(std::move(imageUrl));
}

QCoro::Task<std::vector<GeneratedMaskFromCuboid>> SequenceViewerCuboidMaskHost::generateMasks(
    PointCloudCuboid cuboid, LidarCameraImage calibratedImage, ProjectionImageSize size,
    kestrum::common::LidarFrameKey frame)
{
    if (!m_services.generateMasks)
        co_return {};
    co_return co_await m_services.generateMasks(std::move(cuboid), std::move(calibratedImage), size,
                                                std::move(frame));
}

QCoro::Task<void> SequenceViewerCuboidMaskHost::openMaskEditor(CuboidMaskEditorRequest request)
{
    if (!m_services.openMaskEditor)
        co_return;
    co_await m_services.openMaskEditor(std::move(request));
}

} // namespace halvane::sequences
