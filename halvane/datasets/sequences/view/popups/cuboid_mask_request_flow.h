#pragma once

#include "halvane/datasets/sequences/models/generated_mask_from_cuboid.h"
#include "halvane/datasets/sequences/view/popups/camera_annotation_projection.h"

#include "kestrum_common/cuboid/point_cloud_cuboid.h"
#include "kestrum_common/lidar/lidar_data.h"
#include "kestrum_common/lidar/lidar_frame_key.h"

#include <QCoroTask>
#include <QObject>

#include <optional>
#include <vector>

namespace halvane::sequences {

struct CameraCalibrationState;

// The calibrated copy of a camera image: the edited calibration while this camera is under
// calibration, else its saved one (identity without one), applied to position and heading.
[[nodiscard]] kestrum::common::LidarCameraImage
cameraImageWithCurrentCalibration(const kestrum::common::LidarCameraImage &image,
                                  const CameraCalibrationState &calibration);

// What the object-mask editor popup is opened with by the cuboid mask flow.
struct CuboidMaskEditorRequest
{
    QUuid itemUid;
    kestrum::common::LidarCameraImage calibratedImage;
    std::vector<GeneratedMaskFromCuboid> generatedMasks;
    bool overrideExisting = false;
    QUuid trackingUidToSelect;
    std::vector<kestrum::common::pointcloud::PointCloudCuboid> frameCuboids;
};

enum class CuboidMaskMessageKind { warning, error };

// The viewer's side of the mask flow: frames, related image items, dialogs, the generator and
// the object-mask editor. The viewer implements it; tests fake it.
class CuboidMaskFlowHost
{
public:
    virtual ~CuboidMaskFlowHost() = default;

    [[nodiscard]] virtual std::optional<kestrum::common::LidarFrameKey>
    selectedFrameKey() const = 0;
    // The frame's cuboids: the cuboid editor's when it exists, else the loaded files'.
    [[nodiscard]] virtual std::vector<kestrum::common::pointcloud::PointCloudCuboid>
    cuboidsForFrame(const kestrum::common::LidarFrameKey &key) const = 0;
    [[nodiscard]] virtual std::vector<kestrum::common::LidarCameraImage>
    camerasForFrame(const kestrum::common::LidarFrameKey &key) const = 0;
    [[nodiscard]] virtual const CameraCalibrationState &calibrationState() const = 0;
    [[nodiscard]] virtual bool pageShown() const = 0;
    virtual void showMessage(CuboidMaskMessageKind kind, const QString &message) = 0;

    virtual QCoro::Task<std::optional<kestrum::common::LidarCameraImage>>
    pickCamera(std::vector<kestrum::common::LidarCameraImage> cameras) = 0;
    virtual QCoro::Task<bool> ensureRelatedAnnotationsLoaded() = 0;
    // The related image item of the image address, none when there is none.
    [[nodiscard]] virtual std::optional<QUuid>
    relatedItemForImage(const QString &imageUrl) const = 0;
    virtual QCoro::Task<void> reloadItem(QUuid itemUid) = 0;
    [[nodiscard]] virtual bool itemHasMaskOfObject(const QUuid &itemUid,
                                                   const QUuid &trackingUid) const = 0;
    virtual QCoro::Task<bool> confirmReplaceMask(kestrum::common::LidarCameraImage camera,
                                                 QString label) = 0;
    virtual QCoro::Task<std::optional<ProjectionImageSize>> imageSize(QString imageUrl) = 0;
    virtual QCoro::Task<std::vector<GeneratedMaskFromCuboid>>
    generateMasks(kestrum::common::pointcloud::PointCloudCuboid cuboid,
                  kestrum::common::LidarCameraImage calibratedImage, ProjectionImageSize size,
                  kestrum::common::LidarFrameKey frame) = 0;
    virtual QCoro::Task<void> openMaskEditor(CuboidMaskEditorRequest request) = 0;
};

// The request for the object mask of a selected cuboid: checks the selection, lets the user
// pick a camera, refreshes the image's related item, asks before replacing a mask, generates
// the mask and opens the mask editor. While one request runs, another is ignored.
class CuboidMaskRequestFlow final : public QObject
{
    Q_OBJECT

public:
    explicit CuboidMaskRequestFlow(CuboidMaskFlowHost &host, QObject *parent = nullptr);

    [[nodiscard]] bool isBusy() const { return m_busy; }
    QCoro::Task<void> openForSelectedCuboid(QUuid trackingUid);

Q_SIGNALS:
    void busyChanged(bool busy);

private:
    void setBusy(bool busy);
    QCoro::Task<void> runAfterPicker(std::vector<kestrum::common::LidarCameraImage> cameras,
                                     kestrum::common::pointcloud::PointCloudCuboid cuboid,
                                     kestrum::common::LidarFrameKey frame, QUuid trackingUid);

    CuboidMaskFlowHost &m_host;
    bool m_busy = false;
};

} // namespace halvane::sequences
