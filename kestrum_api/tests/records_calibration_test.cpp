// Calibration records: camera and lidar calibrations with their reference figures.

#include "records_test_support.h"

#include "kestrum_api/models/camera_calibration_data.h"
#include "kestrum_api/models/lidar_calibration_data.h"
#include "kestrum_api/models/update_lidar_calibration_permission_input.h"

namespace {

namespace api = kestrum::api;
using api::Json;
using records_test::expectRoundTrip;
using records_test::readError;
using records_test::rewrite;

TEST(RecordsCalibration, LidarFrameWithPlaneFigureRoundTrips)
{
    const api::LidarCalibrationData calibration = expectRoundTrip<api::LidarCalibrationData>(R"({
      "dx": 0.12, "dy": -0.03, "dz": 1.84, "qx": 0.0, "qy": 0.0, "qz": 0.7071068, "qw": 0.7071068,
      "frame_index": 42,
      "reference_figures": [
        {"cross_frames_uid": "plane-1", "type": "3d_plane",
         "figure_data": {"qx": 0.0, "qy": 0.0, "qz": 0.0, "qw": 1.0, "px": 2.5, "py": -1.0, "pz": 0.1}},
        {"cross_frames_uid": "plane-2", "type": null, "figure_data": {}}
      ]})");
    ASSERT_EQ(calibration.referenceFigures.size(), 2U);
    EXPECT_EQ(calibration.referenceFigures[0].type,
              api::LidarCalibrationReferenceFigureAtFrameType::value_3dPlane);
    EXPECT_EQ(calibration.referenceFigures[1].type,
              api::LidarCalibrationReferenceFigureAtFrameType::swaggerGeneratedUnknown);
}

TEST(RecordsCalibration, CameraCalibration)
{
    const api::CameraCalibrationData camera = expectRoundTrip<api::CameraCalibrationData>(
        R"({"dx": 1.0, "dy": 2.0, "dz": 3.0, "qx": 0.0, "qy": 0.0, "qz": 0.0, "qw": 1.0,
            "sensor_id": "cam_front"})");
    EXPECT_EQ(camera.dx, 1.0);
    const Json written = rewrite<api::CameraCalibrationData>(
        R"({"dx": 1, "dy": 0, "dz": 0, "qx": 0, "qy": 0, "qz": 0, "qw": 1})");
    EXPECT_TRUE(written.at("dx").is_number_float());
    EXPECT_TRUE(written.at("sensor_id").is_null());
}

TEST(RecordsCalibration, EdgeCases)
{
    struct Case
    {
        const char *name;
        const char *input;
        const char *errorPart; // nullptr: reads
    };
    const char *const pose = R"("dx": 0, "dy": 0, "dz": 0, "qx": 0, "qy": 0, "qz": 0, "qw": 1)";
    const Case cases[] = {
        {"frame index cut toward zero", R"("frame_index": 3.7)", nullptr},
        {"null frame index fails", R"("frame_index": null)", "LidarCalibrationData.frame_index"},
        {"unknown figure type reads as unknown",
         R"("frame_index": 0, "reference_figures": [{"cross_frames_uid": "c", "type": "plane",
            "figure_data": {}}])",
         nullptr},
        {"figure without data fails the frame",
         R"("frame_index": 0, "reference_figures": [{"cross_frames_uid": "c"}])",
         "reference_figures[0] > LidarCalibrationReferenceFigureAtFrame.figure_data"},
        {"figure data must be an object",
         R"("frame_index": 0, "reference_figures": [{"cross_frames_uid": "c", "figure_data": [1]}])",
         "figure_data"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string input = std::string("{") + pose + ", " + c.input + "}";
        if (c.errorPart) {
            EXPECT_NE(readError<api::LidarCalibrationData>(input).find(c.errorPart),
                      std::string::npos);
            continue;
        }
        const Json written = rewrite<api::LidarCalibrationData>(input);
        EXPECT_EQ(written.at("frame_index").get<long long>(),
                  Json::parse(input).at("frame_index").get<long long>());
        for (const Json &figure : written.at("reference_figures"))
            EXPECT_TRUE(figure.at("type").is_null());
    }
    EXPECT_EQ(rewrite<api::LidarCalibrationData>(std::string("{") + pose + R"(, "frame_index": 1})")
                  .at("reference_figures"),
              Json::array());
    EXPECT_NE(readError<api::CameraCalibrationData>(
                  R"({"dx": "1", "dy": 0, "dz": 0, "qx": 0, "qy": 0, "qz": 0, "qw": 1})")
                  .find("CameraCalibrationData.dx"),
              std::string::npos);
    EXPECT_NE(readError<api::CameraCalibrationData>(
                  R"({"dx": 1, "dy": 0, "dz": 0, "qx": 0, "qy": 0, "qz": 0})")
                  .find("CameraCalibrationData.qw"),
              std::string::npos);
}

TEST(RecordsCalibration, PermissionFlagIsRequired)
{
    expectRoundTrip<api::UpdateLidarCalibrationPermissionInput>(
        R"({"allow_lidar_calibration": true})");
    expectRoundTrip<api::UpdateLidarCalibrationPermissionInput>(
        R"({"allow_lidar_calibration": false})");
    for (const char *input :
         {"{}", R"({"allow_lidar_calibration": null})", R"({"allow_lidar_calibration": 1})"}) {
        SCOPED_TRACE(input);
        EXPECT_NE(readError<api::UpdateLidarCalibrationPermissionInput>(input).find(
                      "allow_lidar_calibration"),
                  std::string::npos);
    }
}

} // namespace
