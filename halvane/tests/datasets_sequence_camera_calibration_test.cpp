// Camera calibrations: reading them, looking them up, editing and saving them against a real
// HTTP server, and the lidar calibration switch.

#include "halvane/datasets/sequences/cubit/camera_calibration_cubit.h"
#include "halvane/datasets/sequences/cubit/lidar_calibration_permission_cubit.h"
#include "halvane/datasets/sequences/cubit/lidar_calibration_submission_cubit.h"
#include "halvane/datasets/sequences/models/camera_calibration.h"
#include "halvane/datasets/sequences/repository/dataset_camera_calibration_repository.h"
#include "halvane/datasets/sequences/repository/dataset_sequence_repository.h"

#include "kestrum_api/extensions/swagger.h"
#include "kestrum_api/models/dataset_object_edition.h"
#include "kestrum_api/models/dataset_object_edition_action.h"
#include "kestrum_common/utils/http_client.h"
#include "testing/http_test_server.h"
#include "testing/task_runner.h"
#include "testing/test_helpers.h"

#include <QNetworkAccessManager>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace {

using halvane::sequences::CameraCalibration;
using halvane::sequences::CameraCalibrationCubit;
using halvane::sequences::CameraCalibrationEdit;
using halvane::sequences::DatasetCameraCalibrationRepository;
using halvane::sequences::DatasetSequenceRepository;
using halvane::sequences::LidarCalibrationSubmissionCubit;
using halvane::sequences::UpdateSequenceLidarCalibrationPermissionsCubit;
using kestrum::common::CameraSensorId;
using kestrum::common::DatasetId;
using kestrum::common::IndexCameraSensorId;
using kestrum::common::LidarCameraImage;
using kestrum::common::StringCodeCameraSensorId;
using testing_support::HttpResponse;

QVariantMap calibrationValues()
{
    return {{"dx", 1}, {"dy", 0.5}, {"dz", 0}, {"qx", 0}, {"qy", 0}, {"qz", 0}, {"qw", 1}};
}

LidarCameraImage calibrationCamera(CameraSensorId sensorId)
{
    LidarCameraImage image;
    image.sensorId = std::move(sensorId);
    image.imageUrl = QStringLiteral("https://img/") + kestrum::common::strUid(image.sensorId);
    return image;
}

TEST(CameraCalibrationValues, ReadsNumbersIncludingIntegers)
{
    const CameraCalibration calibration =
        CameraCalibration::fromSensorAndValues(QStringLiteral("front"), calibrationValues());
    EXPECT_EQ(calibration.sensorId(), CameraSensorId(StringCodeCameraSensorId{"front"}));
    EXPECT_EQ(calibration.translation(), Eigen::Vector3d(1.0, 0.5, 0.0));
    EXPECT_EQ(calibration.rotation(), Eigen::Vector4d(0, 0, 0, 1));
}

TEST(CameraCalibrationValues, NamesTheFirstMissingOrNonNumericKey)
{
    struct Case
    {
        const char *name;
        QStringList removed;
        std::optional<std::pair<QString, QVariant>> replaced;
        const char *key;
    };
    const Case cases[] = {
        {"dy and qw missing", {"dy", "qw"}, std::nullopt, "dy"},
        {"qx given as text", {}, std::pair<QString, QVariant>{"qx", QStringLiteral("0")}, "qx"},
        {"qz null", {}, std::pair<QString, QVariant>{"qz", QVariant()}, "qz"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QVariantMap values = calibrationValues();
        for (const QString &key : c.removed)
            values.remove(key);
        if (c.replaced)
            values.insert(c.replaced->first, c.replaced->second);
        try {
            (void)CameraCalibration::fromSensorAndValues(QStringLiteral("front"), values);
            ADD_FAILURE() << "no error";
        } catch (const std::invalid_argument &error) {
            EXPECT_EQ(QString::fromUtf8(error.what()),
                      QStringLiteral("Missing or non\u2011numeric \"%1\"").arg(c.key));
        }
    }
}

TEST(CameraCalibrationValues, QuarterTurnAboutZIsRoll)
{
    const CameraCalibration calibration(StringCodeCameraSensorId{"front"}, Eigen::Vector3d::Zero(),
                                        Eigen::Vector4d(0, 0, 0.7071068, 0.7071068));
    const auto angles = calibration.pitchYawRollDegrees();
    EXPECT_NEAR(angles.pitchDegrees, 0, 1e-4);
    EXPECT_NEAR(angles.yawDegrees, 0, 1e-4);
    EXPECT_NEAR(angles.rollDegrees, 90, 1e-4);
}

TEST(CameraCalibrationState, LooksUpByCameraKeyAndFallsBackToIdentity)
{
    const CameraCalibration indexCamera(IndexCameraSensorId{3}, Eigen::Vector3d(1, 2, 3),
                                        Eigen::Vector4d(0, 0, 0, 1));
    const CameraCalibration codeCamera =
        CameraCalibration::fromSensorAndValues(QStringLiteral("front"), calibrationValues());
    CameraCalibrationCubit calibrations(std::nullopt, nullptr, {indexCamera, codeCamera});
    const auto &state = calibrations.state();
    EXPECT_EQ(state.existingCalibrationDataForCameras.count(QStringLiteral("3")), 1u);
    EXPECT_EQ(state.currentCalibrationDataForCamera(IndexCameraSensorId{3}), indexCamera);
    EXPECT_EQ(state.currentCalibrationDataForCamera(StringCodeCameraSensorId{"front"}), codeCamera);
    EXPECT_EQ(state.currentCalibrationDataForCamera(IndexCameraSensorId{7}),
              CameraCalibration::identity(IndexCameraSensorId{7}));
}

TEST(CameraCalibrationState, ReselectingKeepsThePreviousCamera)
{
    CameraCalibrationCubit calibrations(std::nullopt, nullptr);
    const auto first = calibrationCamera(IndexCameraSensorId{0});
    const auto second = calibrationCamera(IndexCameraSensorId{1});
    calibrations.selectCameraToCalibrate(first);
    calibrations.selectCameraToCalibrate(second);
    calibrations.selectCameraToCalibrate(second);
    EXPECT_EQ(calibrations.state().cameraUnderCalibration, second);
    EXPECT_EQ(calibrations.state().previousCameraUnderCalibration, first);
}

TEST(CameraCalibrationState, EditingOneComponentKeepsTheOthers)
{
    const CameraCalibration saved(IndexCameraSensorId{0}, Eigen::Vector3d(1, 2, 3),
                                  Eigen::Vector4d(0.1, 0.2, 0.3, 0.9));
    CameraCalibrationCubit calibrations(std::nullopt, nullptr, {saved});
    const auto untouched = calibrations.state();
    calibrations.setCurrentCameraCalibrationData({.qw = 0.5});
    calibrations.resetCurrentCameraCalibrationDataToExisting();
    EXPECT_EQ(calibrations.state(), untouched) << "no camera under calibration";

    calibrations.selectCameraToCalibrate(calibrationCamera(IndexCameraSensorId{0}));
    calibrations.setCurrentCameraCalibrationData({.qw = 0.5});
    const auto edited = calibrations.state().currentCalibrationDataForSelectedCamera();
    EXPECT_EQ(edited.translation(), Eigen::Vector3d(1, 2, 3));
    EXPECT_EQ(edited.rotation(), Eigen::Vector4d(0.1, 0.2, 0.3, 0.5));
    EXPECT_TRUE(calibrations.state().hasCurrentCameraCalibrationDiff());

    calibrations.resetCurrentCameraCalibrationDataToExisting();
    EXPECT_FALSE(calibrations.state().hasCurrentCameraCalibrationDiff());

    // A camera with nothing saved starts from the identity.
    calibrations.selectCameraToCalibrate(calibrationCamera(IndexCameraSensorId{4}));
    calibrations.setCurrentCameraCalibrationData({.dx = 2.0});
    EXPECT_EQ(calibrations.state().currentCalibrationDataForSelectedCamera(),
              CameraCalibration(IndexCameraSensorId{4}, Eigen::Vector3d(2, 0, 0),
                                Eigen::Vector4d(0, 0, 0, 1)));

    calibrations.setCurrentCameraCalibrationData({.dz = std::nan("")});
    EXPECT_TRUE(calibrations.state().hasCurrentCameraCalibrationDiff());
}

class CalibrationServiceTest : public ::testing::Test
{
protected:
    testing_support::HttpTestServer server;
    QNetworkAccessManager network;
    kestrum::api::Swagger swagger{network, server.url(QStringLiteral("/api")), {}};
    const DatasetId dataset{QStringLiteral("acme"), QStringLiteral("lidar")};
};

TEST_F(CalibrationServiceTest, SavingWithoutDatasetOrRepositoryDoesNothing)
{
    DatasetCameraCalibrationRepository repository(swagger);
    CameraCalibrationCubit noDataset(std::nullopt, &repository);
    CameraCalibrationCubit noRepository(dataset, nullptr);
    for (CameraCalibrationCubit *cubit : {&noDataset, &noRepository}) {
        cubit->selectCameraToCalibrate(calibrationCamera(IndexCameraSensorId{0}));
        testing_support::runTask(cubit->saveCalibration());
        EXPECT_TRUE(cubit->state().updateCalibrationStatus.isIdle());
    }
    EXPECT_EQ(server.requestCount(), 0);
}

TEST_F(CalibrationServiceTest, SavesTheCalibrationAsItWasWhenTheSaveBegan)
{
    server.route("PATCH", "/api/datasets/acme/lidar/camera-calibration/",
                 HttpResponse::json(200, R"({"dx":2,"dy":0,"dz":0,"qx":0,"qy":0,"qz":0,"qw":1,
                                             "sensor_id":"front"})"));
    DatasetCameraCalibrationRepository repository(swagger);
    CameraCalibrationCubit calibrations(dataset, &repository);
    calibrations.selectCameraToCalibrate(calibrationCamera(StringCodeCameraSensorId{"front"}));
    calibrations.setCurrentCameraCalibrationData({.dx = 2.0});

    auto saving = calibrations.saveCalibration();
    EXPECT_TRUE(calibrations.state().updateCalibrationStatus.inProgress);
    // The user goes on to another camera while the request runs.
    calibrations.selectCameraToCalibrate(calibrationCamera(IndexCameraSensorId{1}));
    calibrations.setCurrentCameraCalibrationData({.dx = 9.0});
    testing_support::runTask(std::move(saving));

    ASSERT_EQ(server.requestCount(), 1);
    const auto body = nlohmann::json::parse(server.requests().front().body.toStdString());
    EXPECT_EQ(body["dx"], 2.0);
    EXPECT_EQ(body["qw"], 1.0);
    EXPECT_EQ(body["sensor_id"], "front");
    const auto &state = calibrations.state();
    ASSERT_TRUE(state.updateCalibrationStatus.hasData());
    EXPECT_EQ(
        state.existingCalibrationDataForCamera(StringCodeCameraSensorId{"front"}).translation(),
        Eigen::Vector3d(2, 0, 0));
    EXPECT_EQ(state.existingCalibrationDataForCameras.count(QStringLiteral("1")), 0u);
}

TEST_F(CalibrationServiceTest, ARefusedSaveKeepsTheSavedCalibrations)
{
    server.route("PATCH", "/api/datasets/acme/lidar/camera-calibration/",
                 HttpResponse::json(400, R"({"detail":"bad"})"));
    DatasetCameraCalibrationRepository repository(swagger);
    CameraCalibrationCubit calibrations(dataset, &repository);
    calibrations.selectCameraToCalibrate(calibrationCamera(IndexCameraSensorId{0}));
    calibrations.setCurrentCameraCalibrationData({.dx = 2.0});
    testing_support::runTask(calibrations.saveCalibration());
    EXPECT_TRUE(calibrations.state().updateCalibrationStatus.hasError());
    EXPECT_FALSE(calibrations.state().updateCalibrationStatus.inProgress);
    EXPECT_TRUE(calibrations.state().existingCalibrationDataForCameras.empty());
}

TEST_F(CalibrationServiceTest, PermissionSwitchShowsAtOnceAndRollsBackOnFailure)
{
    kestrum::common::HttpClient storage;
    DatasetSequenceRepository sequences(swagger, storage);
    const QString sequenceUid = QStringLiteral("6f1c2a3b-4d5e-4f60-8a7b-9c0d1e2f3a4b");
    const QByteArray path = "/api/datasets/acme/lidar/sequences/" + sequenceUid.toLatin1() +
                            "/lidar-calibration-permission/";
    UpdateSequenceLidarCalibrationPermissionsCubit permission(dataset, false, sequences,
                                                              sequenceUid);

    server.enqueue(HttpResponse::json(200, R"({"allow_lidar_calibration":true})"));
    auto allowing = permission.updateLidarCalibrationPermission(true);
    EXPECT_TRUE(permission.state().allowLidarCalibration);
    testing_support::runTask(std::move(allowing));
    EXPECT_TRUE(permission.state().allowLidarCalibration);
    EXPECT_FALSE(permission.state().error);
    ASSERT_EQ(server.requestCount(), 1);
    EXPECT_EQ(server.requests().front().method, "PATCH");
    EXPECT_EQ(server.requests().front().path, path);
    EXPECT_EQ(nlohmann::json::parse(
                  server.requests().front().body.toStdString())["allow_lidar_calibration"],
              true);

    server.enqueue(HttpResponse::json(500, R"({"detail":"down"})"));
    testing_support::runTask(permission.updateLidarCalibrationPermission(false));
    EXPECT_TRUE(permission.state().allowLidarCalibration);
    EXPECT_TRUE(permission.state().error);
}

class LidarCalibrationSubmissionTest : public CalibrationServiceTest
{
protected:
    static kestrum::api::Json calibrationEntry(int frameIndex)
    {
        return kestrum::api::Json{{"dx", 0.1},
                                  {"dy", 0},
                                  {"dz", 0},
                                  {"qx", 0},
                                  {"qy", 0},
                                  {"qz", 0},
                                  {"qw", 1},
                                  {"frame_index", frameIndex},
                                  {"reference_figures", kestrum::api::Json::array()}};
    }

    static kestrum::api::DatasetObjectEdition edition(std::optional<QString> sequenceUid,
                                                      const char *objectUuid)
    {
        kestrum::api::DatasetObjectEdition edition;
        edition.sequenceUid = std::move(sequenceUid);
        edition.objectUuid = QString::fromLatin1(objectUuid);
        edition.action = kestrum::api::DatasetObjectEditionAction::delete_;
        return edition;
    }

    const QString sequenceUid = QStringLiteral("6f1c2a3b-4d5e-4f60-8a7b-9c0d1e2f3a4b");
    kestrum::common::HttpClient storage;
    DatasetSequenceRepository sequences{swagger, storage};
    kestrum::common::DatasetBulkEditionRepository bulkEditions{swagger};
    LidarCalibrationSubmissionCubit submission{bulkEditions, dataset, sequences, sequenceUid};
};

TEST_F(LidarCalibrationSubmissionTest, NoChangedFrameWithACalibrationSendsNothing)
{
    testing_support::runTask(
        submission.submit({5}, {calibrationEntry(0), calibrationEntry(1)}, {}));
    const auto &state = submission.state();
    ASSERT_TRUE(state.lidarCalibrationSubmission.hasError());
    try {
        std::rethrow_exception(state.lidarCalibrationSubmission.error);
    } catch (const std::exception &error) {
        EXPECT_STREQ(error.what(), "Payload must not be empty");
    }
    EXPECT_TRUE(state.polylineCalibrationSubmission.isIdle());
    EXPECT_EQ(server.requestCount(), 0);
}

TEST_F(LidarCalibrationSubmissionTest, SendsChangedFramesThenThisSequencesReferenceEdits)
{
    server.route("PATCH", "/api/sequences/" + sequenceUid.toLatin1() + "/calibration-data/",
                 HttpResponse::json(200, "[]"));
    server.route("POST", "/api/datasets/acme/lidar/bulk-edition/", HttpResponse::json(200, "[]"));
    testing_support::runTask(
        submission.submit({1}, {calibrationEntry(0), calibrationEntry(1)}, [this] {
            return std::vector<kestrum::api::DatasetObjectEdition>{
                edition(sequenceUid, "a"), edition(QStringLiteral("other"), "b"),
                edition(std::nullopt, "c")};
        }));

    EXPECT_EQ(submission.state().lidarCalibrationSubmission.data, true);
    EXPECT_EQ(submission.state().polylineCalibrationSubmission.data, true);
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2);
    const auto calibrations = nlohmann::json::parse(requests[0].body.toStdString());
    ASSERT_EQ(calibrations.size(), 1u);
    EXPECT_EQ(calibrations[0]["frame_index"], 1);
    const auto editions = nlohmann::json::parse(requests[1].body.toStdString());
    ASSERT_EQ(editions.size(), 1u) << editions.dump();
    EXPECT_EQ(editions[0]["object_uuid"], "a");
}

TEST_F(LidarCalibrationSubmissionTest, RefusedCalibrationsSkipThePolylineStage)
{
    server.route("PATCH", "/api/sequences/" + sequenceUid.toLatin1() + "/calibration-data/",
                 HttpResponse::json(400, R"({"detail":"no"})"));
    testing_support::runTask(submission.submit({0}, {calibrationEntry(0)}, [this] {
        return std::vector<kestrum::api::DatasetObjectEdition>{edition(sequenceUid, "a")};
    }));
    EXPECT_TRUE(submission.state().lidarCalibrationSubmission.hasError());
    EXPECT_TRUE(submission.state().polylineCalibrationSubmission.isIdle());
    EXPECT_EQ(server.requestCount(), 1);
}

} // namespace
