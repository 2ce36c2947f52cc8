#include "halvane/datasets/sequences/view/popups/cuboid_mask_request_flow.h"

#include "halvane/datasets/sequences/cubit/camera_calibration_cubit.h"

#include <QPointer>

#include <Eigen/Geometry>

namespace halvane::sequences {

using kestrum::common::LidarCameraImage;
using kestrum::common::pointcloud::PointCloudCuboid;

namespace {

QString cuboidMaskCameraName(const LidarCameraImage &camera)
{
    return kestrum::common::toString(camera.sensorId);
}

} // namespace

LidarCameraImage cameraImageWithCurrentCalibration(const LidarCameraImage &image,
                                                   const CameraCalibrationState &calibration)
{
    const bool underCalibration = calibration.cameraUnderCalibration &&
                                  calibration.cameraUnderCalibration->sensorId == image.sensorId;
    const CameraCalibration applied =
        underCalibration ? calibration.currentCalibrationDataForCamera(image.sensorId)
                         : calibration.existingCalibrationDataForCamera(image.sensorId);
    const Eigen::Vector4d &xyzw = applied.rotation();
    LidarCameraImage copy = image;
    copy.position = image.position + applied.translation();
    copy.heading = image.heading.normalized() *
                   Eigen::Quaterniond(xyzw[3], xyzw[0], xyzw[1], xyzw[2]).normalized();
    return copy;
}

CuboidMaskRequestFlow::CuboidMaskRequestFlow(CuboidMaskFlowHost &host, QObject *parent)
    : QObject(parent), m_host(host)
{}

void CuboidMaskRequestFlow::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged(busy);
}

QCoro::Task<void> CuboidMaskRequestFlow::openForSelectedCuboid(QUuid trackingUid)
{
    if (m_busy)
        co_return;
    const auto frame = m_host.selectedFrameKey();
    if (!frame) {
        m_host.showMessage(CuboidMaskMessageKind::warning,
                           QStringLiteral("Select a frame before generating a mask."));
        co_return;
    }
    std::optional<PointCloudCuboid> cuboid;
    for (const PointCloudCuboid &candidate : m_host.cuboidsForFrame(*frame)) {
        if (candidate.trackingUid() == trackingUid) {
            cuboid = candidate;
            break;
        }
    }
    if (!cuboid) {
        m_host.showMessage(
            CuboidMaskMessageKind::warning,
            QStringLiteral("The selected cuboid is not present in the current frame."));
        co_return;
    }
    if (!cuboid->label() || cuboid->label()->isEmpty()) {
        m_host.showMessage(
            CuboidMaskMessageKind::warning,
            QStringLiteral("The selected cuboid has no label to use for mask generation."));
        co_return;
    }
    auto cameras = m_host.camerasForFrame(*frame);
    if (cameras.empty()) {
        m_host.showMessage(CuboidMaskMessageKind::warning,
                           QStringLiteral("No camera images are available for this frame."));
        co_return;
    }
    QPointer<CuboidMaskRequestFlow> self(this);
    setBusy(true);
    try {
        co_await runAfterPicker(std::move(cameras), *cuboid, *frame, trackingUid);
    } catch (...) {
        if (self)
            self->setBusy(false);
        throw;
    }
    if (self)
        self->setBusy(false);
}

QCoro::Task<void> CuboidMaskRequestFlow::runAfterPicker(std::vector<LidarCameraImage> cameras,
                                                        PointCloudCuboid cuboid,
                                                        kestrum::common::LidarFrameKey frame,
                                                        QUuid trackingUid)
{
    QPointer<CuboidMaskRequestFlow> self(this);
    CuboidMaskFlowHost &host = m_host;
    const auto camera = co_await host.pickCamera(std::move(cameras));
    if (!self || !camera || !host.pageShown())
        co_return;
    const bool loaded = co_await host.ensureRelatedAnnotationsLoaded();
    if (!self || !host.pageShown())
        co_return;
    if (!loaded) {
        host.showMessage(CuboidMaskMessageKind::error,
                         QStringLiteral("Failed to load related image dataset items."));
        co_return;
    }
    const auto item = host.relatedItemForImage(camera->imageUrl);
    if (!item) {
        host.showMessage(CuboidMaskMessageKind::warning,
                         QStringLiteral("No related image dataset item for this camera image; "
                                        "cannot save segmentation."));
        co_return;
    }
    co_await host.reloadItem(*item);
    if (!self || !host.pageShown())
        co_return;
    const auto refreshed = host.relatedItemForImage(camera->imageUrl);
    if (!refreshed) {
        host.showMessage(CuboidMaskMessageKind::error,
                         QStringLiteral("Failed to refresh related image dataset item."));
        co_return;
    }
    bool overrideExisting = false;
    if (host.itemHasMaskOfObject(*refreshed, trackingUid)) {
        const bool replace =
            co_await host.confirmReplaceMask(*camera, cuboid.label().value_or(QString()));
        if (!self || !host.pageShown() || !replace)
            co_return;
        overrideExisting = true;
    }
    const LidarCameraImage calibrated =
        cameraImageWithCurrentCalibration(*camera, host.calibrationState());
    const auto size = co_await host.imageSize(camera->imageUrl);
    if (!self || !host.pageShown() || !size)
        co_return;
    auto masks = co_await host.generateMasks(cuboid, calibrated, *size, frame);
    if (!self || !host.pageShown())
        co_return;
    if (masks.empty()) {
        host.showMessage(CuboidMaskMessageKind::warning,
                         QStringLiteral("No mask was generated for this cuboid in ") +
                             cuboidMaskCameraName(*camera) + QLatin1Char('.'));
        co_return;
    }
    CuboidMaskEditorRequest request;
    request.itemUid = *refreshed;
    request.calibratedImage = calibrated;
    request.generatedMasks = std::move(masks);
    request.overrideExisting = overrideExisting;
    request.trackingUidToSelect = trackingUid;
    request.frameCuboids = host.cuboidsForFrame(frame);
    co_await host.openMaskEditor(std::move(request));
}

} // namespace halvane::sequences
