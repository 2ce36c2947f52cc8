#pragma once

#include "halvane/datasets/sequences/cubit/camera_calibration_cubit.h"
#include "halvane/datasets/sequences/view/popups/cuboid_mask_request_flow.h"

#include <QPointer>

#include <functional>

namespace halvane::sequences {

class SequenceViewerWidget;

// The viewer's side of the cuboid mask flow: the selected frame, the cuboid editor's cuboids,
// the loaded frames' cameras, the camera calibration, the related image items, the picker and
// replace dialogs and the page's snackbars. The mask generator, the image size lookup and the
// object-mask editor belong to the mask editor's package and are given as functions; without
// them the flow stops at that step.
class SequenceViewerCuboidMaskHost final : public QObject, public CuboidMaskFlowHost
{
    Q_OBJECT

public:
    struct Services
    {
        // The cuboids the cuboid loader holds for the frame; used when the cuboid editor holds
        // no cuboid figure.
        std::function<std::vector<kestrum::common::pointcloud::PointCloudCuboid>(
            const kestrum::common::LidarFrameKey &frame)>
            loadedCuboids;
        std::function<QCoro::Task<std::optional<ProjectionImageSize>>(QString imageUrl)> imageSize;
        std::function<QCoro::Task<std::vector<GeneratedMaskFromCuboid>>(
            kestrum::common::pointcloud::PointCloudCuboid cuboid,
            kestrum::common::LidarCameraImage calibratedImage, ProjectionImageSize size,
            kestrum::common::LidarFrameKey frame)>
            generateMasks;
        std::function<QCoro::Task<void>(CuboidMaskEditorRequest request)> openMaskEditor;
    };

    SequenceViewerCuboidMaskHost(SequenceViewerWidget &viewer, Services services,
                                 QObject *parent = nullptr);

    [[nodiscard]] std::optional<kestrum::common::LidarFrameKey> selectedFrameKey() const override;
    [[nodiscard]] std::vector<kestrum::common::pointcloud::PointCloudCuboid>
    cuboidsForFrame(const kestrum::common::LidarFrameKey &key) const override;
    [[nodiscard]] std::vector<kestrum::common::LidarCameraImage>
    camerasForFrame(const kestrum::common::LidarFrameKey &key) const override;
    [[nodiscard]] const CameraCalibrationState &calibrationState() const override;
    [[nodiscard]] bool pageShown() const override;
    void showMessage(CuboidMaskMessageKind kind, const QString &message) override;

    QCoro::Task<std::optional<kestrum::common::LidarCameraImage>>
    pickCamera(std::vector<kestrum::common::LidarCameraImage> cameras) override;
    QCoro::Task<bool> ensureRelatedAnnotationsLoaded() override;
    [[nodiscard]] std::optional<QUuid> relatedItemForImage(const QString &imageUrl) const override;
    QCoro::Task<void> reloadItem(QUuid itemUid) override;
    [[nodiscard]] bool itemHasMaskOfObject(const QUuid &itemUid,
                                           const QUuid &trackingUid) const override;
    QCoro::Task<bool> confirmReplaceMask(kestrum::common::LidarCameraImage camera,
                                         QString label) override;
    QCoro::Task<std::optional<ProjectionImageSize>> imageSize(QString imageUrl) override;
    QCoro::Task<std::vector<GeneratedMaskFromCuboid>>
    generateMasks(kestrum::common::pointcloud::PointCloudCuboid cuboid,
                  kestrum::common::LidarCameraImage calibratedImage, ProjectionImageSize size,
                  kestrum::common::LidarFrameKey frame) override;
    QCoro::Task<void> openMaskEditor(CuboidMaskEditorRequest request) override;

private:
    QPointer<SequenceViewerWidget> m_viewer;
    Services m_services;
    CameraCalibrationState m_noCalibration;
};

} // namespace halvane::sequences
