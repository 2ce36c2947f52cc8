// The object mask of a selected cuboid: the request flow with its refusals, the busy flag and
// the calibrated camera.

#include "halvane/datasets/sequences/cubit/camera_calibration_cubit.h"
#include "halvane/datasets/sequences/view/popups/cuboid_mask_request_flow.h"
#include "sequence_view_test_support.h"

#include "testing/task_runner.h"

#include <QCoroSignal>
#include <QTimer>

#include <gtest/gtest.h>

using namespace halvane::sequences;
using kestrum::common::LidarCameraImage;
using kestrum::common::pointcloud::PointCloudCuboid;
using testing_support::runTask;

namespace {

LidarCameraImage maskCamera(const char *code)
{
    LidarCameraImage camera;
    camera.sensorId = kestrum::common::StringCodeCameraSensorId{QString::fromLatin1(code)};
    camera.imageUrl = QStringLiteral("https://bucket.example/") + QString::fromLatin1(code) +
                      QStringLiteral(".jpg?sig=1");
    camera.position = Eigen::Vector3d(1, 2, 3);
    return camera;
}

TEST(CalibratedCameraImage, TheCameraUnderCalibrationUsesItsEditedCalibration)
{
    CameraCalibrationState state;
    const auto front = maskCamera("front");
    const auto rear = maskCamera("rear");
    state.existingCalibrationDataForCameras.emplace(
        QStringLiteral("front"),
        CameraCalibration(front.sensorId, Eigen::Vector3d(1, 0, 0), Eigen::Vector4d(0, 0, 0, 1)));
    state.existingCalibrationDataForCameras.emplace(
        QStringLiteral("rear"),
        CameraCalibration(rear.sensorId, Eigen::Vector3d(0, 1, 0), Eigen::Vector4d(0, 0, 0, 1)));
    state.currentCalibrationDataForCameras.emplace(
        QStringLiteral("front"),
        CameraCalibration(front.sensorId, Eigen::Vector3d(0, 0, 5), Eigen::Vector4d(0, 0, 0, 1)));
    state.currentCalibrationDataForCameras.emplace(
        QStringLiteral("rear"),
        CameraCalibration(rear.sensorId, Eigen::Vector3d(0, 0, 9), Eigen::Vector4d(0, 0, 0, 1)));
    state.cameraUnderCalibration = front;
    EXPECT_TRUE(cameraImageWithCurrentCalibration(front, state)
                    .position.isApprox(Eigen::Vector3d(1, 2, 8)));
    EXPECT_TRUE(
        cameraImageWithCurrentCalibration(rear, state).position.isApprox(Eigen::Vector3d(1, 3, 3)));
    EXPECT_TRUE(cameraImageWithCurrentCalibration(rear, CameraCalibrationState{})
                    .position.isApprox(rear.position));
}

// A viewer whose dialogs answer as the test says; the picker can be held open.
class ScriptedMaskHost final : public QObject, public CuboidMaskFlowHost
{
    Q_OBJECT

public:
    std::vector<PointCloudCuboid> cuboids;
    std::vector<LidarCameraImage> cameras{maskCamera("front")};
    CameraCalibrationState calibration;
    bool holdPicker = false;
    std::optional<int> pickIndex = 0;
    bool relatedLoaded = true;
    std::optional<QUuid> item = QUuid::createUuid();
    bool itemVanishesOnReload = false;
    bool existingMask = false;
    bool replace = true;
    QStringList messages;
    std::vector<CuboidMaskEditorRequest> opened;
    int pickerCalls = 0;
    int generated = 0;

    [[nodiscard]] std::optional<kestrum::common::LidarFrameKey> selectedFrameKey() const override
    {
        return sequence_view_test::frameKeyAt(0);
    }
    [[nodiscard]] std::vector<PointCloudCuboid>
    cuboidsForFrame(const kestrum::common::LidarFrameKey &) const override
    {
        return cuboids;
    }
    [[nodiscard]] std::vector<LidarCameraImage>
    camerasForFrame(const kestrum::common::LidarFrameKey &) const override
    {
        return cameras;
    }
    [[nodiscard]] const CameraCalibrationState &calibrationState() const override
    {
        return calibration;
    }
    [[nodiscard]] bool pageShown() const override { return true; }
    void showMessage(CuboidMaskMessageKind, const QString &message) override
    {
        messages << message;
    }
    QCoro::Task<std::optional<LidarCameraImage>>
    pickCamera(std::vector<LidarCameraImage> offered) override
    {
        ++pickerCalls;
        if (holdPicker)
            co_await qCoro(this, &ScriptedMaskHost::pickerReleased);
        if (!pickIndex)
            co_return std::nullopt;
        co_return offered.at(static_cast<std::size_t>(*pickIndex));
    }
    QCoro::Task<bool> ensureRelatedAnnotationsLoaded() override { co_return relatedLoaded; }
    [[nodiscard]] std::optional<QUuid> relatedItemForImage(const QString &) const override
    {
        return item;
    }
    QCoro::Task<void> reloadItem(QUuid) override
    {
        if (itemVanishesOnReload)
            item.reset();
        co_return;
    }
    [[nodiscard]] bool itemHasMaskOfObject(const QUuid &, const QUuid &) const override
    {
        return existingMask;
    }
    QCoro::Task<bool> confirmReplaceMask(LidarCameraImage, QString) override { co_return replace; }
    QCoro::Task<std::optional<ProjectionImageSize>> imageSize(QString) override
    {
        co_return ProjectionImageSize{1920, 1080};
    }
    QCoro::Task<std::vector<GeneratedMaskFromCuboid>>
    generateMasks(PointCloudCuboid cuboid, LidarCameraImage, ProjectionImageSize,
                  kestrum::common::LidarFrameKey) override
    {
        ++generated;
        co_return std::vector<GeneratedMaskFromCuboid>{GeneratedMaskFromCuboid{
            cuboid.trackingUid(), cuboid.label().value_or(QString()), nullptr}};
    }
    QCoro::Task<void> openMaskEditor(CuboidMaskEditorRequest request) override
    {
        opened.push_back(std::move(request));
        co_return;
    }

Q_SIGNALS:
    void pickerReleased();
};

PointCloudCuboid maskCuboid(const QUuid &trackingUid, std::optional<QString> label)
{
    PointCloudCuboid::Fields fields;
    fields.trackingUid = trackingUid;
    fields.label = std::move(label);
    fields.dx = fields.dy = fields.dz = 1;
    return PointCloudCuboid(fields);
}

TEST(CuboidMaskRequest, RefusalsEndTheFlowWithTheirMessage)
{
    const QUuid target = QUuid::createUuid();
    struct Case
    {
        const char *name;
        std::function<void(ScriptedMaskHost &)> arrange;
        const char *message;
    };
    const Case cases[] = {
        {"cuboid missing", [](ScriptedMaskHost &h) { h.cuboids.clear(); },
         "The selected cuboid is not present in the current frame."},
        {"no label", [target](ScriptedMaskHost &h) { h.cuboids = {maskCuboid(target, QString())}; },
         "The selected cuboid has no label to use for mask generation."},
        {"no cameras", [](ScriptedMaskHost &h) { h.cameras.clear(); },
         "No camera images are available for this frame."},
        {"related not loaded", [](ScriptedMaskHost &h) { h.relatedLoaded = false; },
         "Failed to load related image dataset items."},
        {"no related item", [](ScriptedMaskHost &h) { h.item.reset(); },
         "No related image dataset item for this camera image; cannot save segmentation."},
        {"item vanished", [](ScriptedMaskHost &h) { h.itemVanishesOnReload = true; },
         "Failed to refresh related image dataset item."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedMaskHost host;
        host.cuboids = {maskCuboid(target, QStringLiteral("car"))};
        c.arrange(host);
        CuboidMaskRequestFlow flow(host);
        runTask(flow.openForSelectedCuboid(target));
        EXPECT_EQ(host.messages, QStringList{QString::fromLatin1(c.message)});
        EXPECT_TRUE(host.opened.empty());
        EXPECT_FALSE(flow.isBusy());
    }
}

TEST(CuboidMaskRequest, CancellingTheReplacementGeneratesNothingAndClearsTheBusyFlag)
{
    const QUuid target = QUuid::createUuid();
    ScriptedMaskHost host;
    host.cuboids = {maskCuboid(target, QStringLiteral("car"))};
    host.existingMask = true;
    host.replace = false;
    CuboidMaskRequestFlow flow(host);
    std::vector<bool> busy;
    QObject::connect(&flow, &CuboidMaskRequestFlow::busyChanged, &flow,
                     [&busy](bool value) { busy.push_back(value); });
    runTask(flow.openForSelectedCuboid(target));
    EXPECT_EQ(host.generated, 0);
    EXPECT_TRUE(host.opened.empty());
    EXPECT_EQ(busy, (std::vector<bool>{true, false}));

    host.replace = true;
    runTask(flow.openForSelectedCuboid(target));
    ASSERT_EQ(host.opened.size(), 1u);
    EXPECT_TRUE(host.opened[0].overrideExisting);
    EXPECT_EQ(host.opened[0].trackingUidToSelect, target);
    EXPECT_EQ(host.opened[0].generatedMasks.size(), 1u);
}

TEST(CuboidMaskRequest, ASecondRequestWhileOneIsOpenIsIgnored)
{
    const QUuid target = QUuid::createUuid();
    ScriptedMaskHost host;
    host.cuboids = {maskCuboid(target, QStringLiteral("car"))};
    host.holdPicker = true;
    CuboidMaskRequestFlow flow(host);
    auto first = flow.openForSelectedCuboid(target);
    EXPECT_TRUE(flow.isBusy());
    runTask(flow.openForSelectedCuboid(target));
    EXPECT_EQ(host.pickerCalls, 1);
    QTimer::singleShot(0, &host, [&host] { Q_EMIT host.pickerReleased(); });
    runTask(std::move(first));
    EXPECT_FALSE(flow.isBusy());
    EXPECT_EQ(host.opened.size(), 1u);
    EXPECT_FALSE(host.opened[0].overrideExisting);
}

} // namespace

#include "datasets_sequence_object_mask_flow_test.moc"
