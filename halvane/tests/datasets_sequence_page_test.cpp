// The sequence page's decisions: the mode it opens in, the toolbar's middle, the viewer set-up
// read from the address, the locked-label table, leaving a task and the upload hook.

#include "halvane/datasets/sequence_url/dataset_sequence_query_params_utils.h"
#include "halvane/datasets/sequences/models/sequence_detail.h"
#include "halvane/datasets/sequences/models/sequence_known_label.h"
#include "halvane/datasets/sequences/page/sequence_export_validator.h"
#include "halvane/datasets/sequences/page/sequence_page_access.h"
#include "halvane/datasets/sequences/page/sequence_page_configuration.h"
#include "halvane/datasets/sequences/page/sequence_page_upload.h"

#include "annotation_editor/editor_3d/settings/intensity_mode_user_setting_serializer.h"
#include "annotation_editor/editor_3d/visualization/label_visualization_mode.h"
#include "annotation_editor/editor_3d/visualization/lidar_intensity_visualization_mode.h"
#include "halvane/datasets/sequence_url/visualization_mode_query_params.h"
#include "kestrum_api/extensions/api_http_exception.h"
#include "kestrum_api/models/dataset.h"
#include "kestrum_api/models/user.h"
#include "kestrum_core/time/clock.h"
#include "testing/test_helpers.h"

#include <nlohmann/json.hpp>

#include <QCoroTask>

#include <gtest/gtest.h>

using namespace halvane;
using namespace halvane::sequences;
using Mode = DatasetSequenceDetailPageMode;
using P = DatasetSequenceQueryParam;
using namespace std::chrono_literals;

namespace {

kestrum::api::User pageUser(std::optional<kestrum::api::UserType> type, bool staff,
                            std::vector<QString> groups = {})
{
    kestrum::api::User user;
    user.uid = QStringLiteral("user-1");
    user.type = type;
    user.isStaff = staff;
    user.groups = std::move(groups);
    return user;
}

const auto kCoworker = kestrum::api::UserType::coworker;
const auto kCustomer = kestrum::api::UserType::customer;

DatasetSequenceQueryParams queryOf(std::initializer_list<QPair<QString, QString>> query)
{
    return *DatasetSequenceQueryParamsExtension::fromUriQueryParameters(UriQueryParameters(query));
}

} // namespace

TEST(SequencePageMode, InitialModeByRequestUserKindAndGroups)
{
    struct Case
    {
        const char *name;
        std::optional<Mode> requested;
        kestrum::api::User user;
        bool allowCalibration;
        InitialSequencePageMode expected;
    };
    const auto plain = pageUser(kCoworker, false);
    const auto staff = pageUser(kCoworker, true);
    const auto calibrator =
        pageUser(kCoworker, false, {"HV-lidar-calibration-editor", "HV-polyline-editor"});
    const Case cases[] = {
        {"no request", std::nullopt, plain, false, {Mode::viewerCuboid, false}},
        {"viewer with cuboids", Mode::viewerCuboid, plain, false, {Mode::viewerCuboid, false}},
        {"plain viewer", Mode::viewer, plain, false, {Mode::viewer, false}},
        {"cuboid editor without right", Mode::editorCuboid, plain, false, {Mode::viewer, false}},
        {"cuboid editor with group",
         Mode::editorCuboid,
         pageUser(kCoworker, false, {"HV-cuboid-editor"}),
         false,
         {Mode::editorCuboid, false}},
        {"group names are exact",
         Mode::editorCuboid,
         pageUser(kCoworker, false, {"hv-cuboid-editor"}),
         false,
         {Mode::viewer, false}},
        {"segmentation with group",
         Mode::editorSegmentation,
         pageUser(kCustomer, false, {"HV-semseg-editor"}),
         false,
         {Mode::editorSegmentation, false}},
        {"polylines through the 3D group",
         Mode::polylinesEditor,
         pageUser(kCoworker, false, {"HV-3d-polyline-editor"}),
         false,
         {Mode::polylinesEditor, false}},
        {"polylines without right", Mode::polylinesEditor, plain, false, {Mode::viewer, false}},
        {"calibration on an open sequence",
         Mode::calibrationEditor,
         calibrator,
         true,
         {Mode::calibrationEditor, false}},
        {"calibration on a locked sequence",
         Mode::calibrationEditor,
         calibrator,
         false,
         {Mode::viewer, true}},
        {"calibration on a locked sequence as staff",
         Mode::calibrationEditor,
         staff,
         false,
         {Mode::calibrationEditor, false}},
        {"calibration group alone is not enough",
         Mode::calibrationEditor,
         pageUser(kCoworker, false, {"HV-lidar-calibration-editor"}),
         true,
         {Mode::viewer, false}},
        {"ground for staff", Mode::groundEditor, staff, false, {Mode::groundEditor, false}},
        {"ground for others",
         Mode::groundEditor,
         pageUser(kCustomer, false, {"HV-cuboid-editor", "HV-semseg-editor"}),
         false,
         {Mode::viewer, false}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(initialSequencePageMode(c.requested, c.user, c.allowCalibration), c.expected);
    }
}

TEST(SequencePageMode, AnAddressModeMustNameAModeExactlyInEitherKeyForm)
{
    struct Case
    {
        const char *key;
        const char *value;
        std::optional<Mode> mode;
    };
    const Case cases[] = {
        {"page_mode", "editorCuboid", Mode::editorCuboid},
        {"pageMode", "groundEditor", Mode::groundEditor},
        {"page_mode", "Viewer", std::nullopt},
        {"page_mode", "editor_cuboid", std::nullopt},
        {"page_mode", "", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        EXPECT_EQ(DatasetSequenceQueryParamsUtils::parsePageModeFromQueryParams(
                      queryOf({{c.key, c.value}})),
                  c.mode);
    }
}

TEST(SequencePageToolbar, MiddleByUserAndMode)
{
    using Centre = SequencePageToolbarCentre;
    struct Case
    {
        const char *name;
        std::optional<kestrum::api::User> user;
        Mode mode;
        Centre centre;
    };
    const Case cases[] = {
        {"nobody", std::nullopt, Mode::viewer, Centre::nothing},
        {"customer", pageUser(kCustomer, false), Mode::viewer, Centre::datasetWithStatusMenu},
        {"staff", pageUser(std::nullopt, true), Mode::editorCuboid, Centre::datasetWithStatusMenu},
        {"coworker with the status group", pageUser(kCoworker, false, {"HV-sequence-status-edit"}),
         Mode::viewerCuboid, Centre::datasetWithStatusMenu},
        {"coworker", pageUser(kCoworker, false), Mode::viewer, Centre::statusChip},
        {"coworker segmenting", pageUser(kCoworker, false), Mode::editorSegmentation,
         Centre::timeIndicator},
        {"staff segmenting", pageUser(kCustomer, true), Mode::editorSegmentation,
         Centre::timeIndicator},
        {"customer segmenting", pageUser(kCustomer, false, {"HV-semseg-editor"}),
         Mode::editorSegmentation, Centre::nothing},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sequencePageToolbarCentre(c.user, c.mode), c.centre);
    }
}

TEST(SequencePageNames, TheToolbarShowsTheLastNonEmptyKeySegment)
{
    const std::pair<const char *, const char *> cases[] = {
        {"a/b/c/", "c"}, {"a/b/c", "c"}, {"plain", "plain"}, {"//", "//"}, {"", ""}};
    for (const auto &[key, shown] : cases)
        EXPECT_EQ(sequenceDisplayName(QString::fromLatin1(key)), QString::fromLatin1(shown)) << key;
}

TEST(SequencePageLockedLabels, OneTableOf256BytesForLockedCodes)
{
    SequenceKnownLabel locked;
    locked.code = 3;
    locked.locked = true;
    SequenceKnownLabel open;
    open.code = 4;
    const auto table = lockedCategoriesTable({locked, open}, {3, 9});
    ASSERT_TRUE(table);
    ASSERT_EQ(table->size(), 256);
    EXPECT_EQ(table->count('\1'), 2);
    EXPECT_EQ((*table)[3], 1);
    EXPECT_EQ((*table)[9], 1);
    EXPECT_EQ((*table)[4], 0);

    EXPECT_FALSE(lockedCategoriesTable({open}, {}));
    // Codes without a place in the table are ignored rather than written past it.
    const auto outside = lockedCategoriesTable({}, {-1, 256, 255, 100000});
    ASSERT_TRUE(outside);
    EXPECT_EQ(outside->size(), 256);
    EXPECT_EQ(outside->count('\1'), 1);
    EXPECT_EQ((*outside)[255], 1);
}

TEST(SequencePageExit, PauseAndFinishByUserKind)
{
    struct Case
    {
        const char *name;
        std::optional<kestrum::api::User> user;
        bool finish;
        bool task;
        SequencePageExit expected;
    };
    const Case cases[] = {
        {"coworker pauses", pageUser(kCoworker, false), false, true, {false, true}},
        {"coworker finishes", pageUser(kCoworker, false), true, true, {true, true}},
        {"coworker finishes without a task",
         pageUser(kCoworker, false),
         true,
         false,
         {false, true}},
        {"customer pauses", pageUser(kCustomer, false), false, false, {false, false}},
        {"customer finishes a task", pageUser(kCustomer, false), true, true, {true, false}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sequencePageExit(c.user, c.finish, c.task), c.expected);
    }
}

TEST(SequencePageConfiguration, InitialFrameFromPreview)
{
    const std::pair<const char *, int> cases[] = {{"7", 7}, {"-3", 0}, {"abc", 0}, {"0", 0}};
    for (const auto &[preview, frame] : cases)
        EXPECT_EQ(sequencePageInitialFrame(queryOf({{"preview", preview}})), frame) << preview;
    EXPECT_EQ(sequencePageInitialFrame(std::nullopt), 0);
}

TEST(SequencePageConfiguration, DefaultsWithoutParameters)
{
    SequencePageConfigurationInputs inputs;
    inputs.profileHandle = QStringLiteral("acme");
    inputs.datasetSlug = QStringLiteral("drives");
    const SequenceViewerConfiguration configuration = buildSequencePageViewerConfiguration(inputs);
    EXPECT_TRUE(configuration.config.useGpuTextures);
    EXPECT_FALSE(configuration.config.lockCameraToFrame);
    EXPECT_TRUE(configuration.config.qcEnabled);
    EXPECT_TRUE(configuration.config.sequenceToolsEnabled);
    EXPECT_TRUE(configuration.config.hidePointsOutsideChunk);
    EXPECT_FALSE(configuration.config.startWithEmptyLabels);
    EXPECT_FALSE(configuration.config.hideLoadedCuboids);
    EXPECT_EQ(configuration.config.loadingIndicatorType, LoadingIndicatorType::progress);
    EXPECT_EQ(configuration.config.annotationsColorMode,
              kestrum::common::AnnotationColorMode::trackingUid);
    EXPECT_FALSE(configuration.config.editorLayoutType);
    EXPECT_EQ(configuration.initialState.lidarPointScale, 50.0);
    EXPECT_EQ(configuration.initialState.frameIndex, 0);
    EXPECT_TRUE(configuration.initialState.cuboidVisibility);
    ASSERT_TRUE(configuration.initialState.visualizationModeParams);
    EXPECT_EQ(configuration.initialState.visualizationModeParams->modeName,
              kestrum::common::VisualizationModeName::intensity);
    EXPECT_FALSE(configuration.initialState.cameraPosition);
    EXPECT_EQ(configuration.data.datasetId, (kestrum::common::DatasetId{"acme", "drives"}));
    EXPECT_TRUE(configuration.data.loadSequenceAnnotations);
    EXPECT_FALSE(configuration.data.downloadCuboidsFromS3);
    EXPECT_EQ(configuration.data.ownerName, QStringLiteral("acme"));
    EXPECT_TRUE(configuration.data.cameraCalibrations.empty());
    EXPECT_FALSE(configuration.data.lockedCategories);
}

TEST(SequencePageConfiguration, ReadsTheAddressInEitherKeyForm)
{
    SequencePageConfigurationInputs inputs;
    inputs.profileHandle = QStringLiteral("acme");
    inputs.datasetSlug = QStringLiteral("drives");
    inputs.params = queryOf({{"use_gpu_textures", "false"},
                             {"unlockFrameCamera", "false"},
                             {"show_point_outside_chunk", "TRUE"},
                             {"annotations_color_mode", "label"},
                             {"layoutType", "cuboidsGrid"},
                             {"size", "1.5"},
                             {"x", "1"},
                             {"y", "2"},
                             {"z", "oops"},
                             {"pitch", "0.5"},
                             {"yaw", "1"},
                             {"roll", "-1"},
                             {"cuboids", "False"},
                             {"hidden", "7,3-5"},
                             {"cg_column_visibility", "cameraViews,foo"},
                             {"synth_frames", "-4"},
                             {"locked_classes", "7,300"},
                             {"classes", "1,2"}});
    kestrum::api::Dataset dataset;
    dataset.ownerName = QStringLiteral("acme-owner");
    dataset.metadata = kestrum::api::JsonValue(kestrum::api::Json::parse(
        R"({"camera_calibration": {"front": {"dx": 1, "dy": 2, "dz": 3, "qx": 0, "qy": 0, "qz": 0, "qw": 1}}})"));
    inputs.dataset = &dataset;
    const SequenceViewerConfiguration configuration = buildSequencePageViewerConfiguration(inputs);
    EXPECT_FALSE(configuration.config.useGpuTextures);
    EXPECT_TRUE(configuration.config.lockCameraToFrame);
    EXPECT_FALSE(configuration.config.hidePointsOutsideChunk);
    EXPECT_EQ(configuration.config.annotationsColorMode,
              kestrum::common::AnnotationColorMode::label);
    EXPECT_EQ(configuration.config.editorLayoutType, EditorLayoutType::cuboidsGrid);
    EXPECT_EQ(configuration.config.synthFramesCount, 0);
    EXPECT_EQ(configuration.initialState.lidarPointScale, 1.5);
    EXPECT_EQ(configuration.initialState.cameraPosition, QVector3D(1, 2, 0));
    EXPECT_EQ(configuration.initialState.cameraRotation, sequencePageCameraAngles({0.5, 1, -1}));
    EXPECT_FALSE(configuration.initialState.cuboidVisibility);
    EXPECT_EQ(configuration.initialState.hiddenFrames, (std::vector<int>{3, 4, 5, 7}));
    EXPECT_FALSE(configuration.initialState.cuboidGridColumnVisibility);
    EXPECT_EQ(configuration.data.assignableLabels, (std::vector<int>{1, 2}));
    ASSERT_TRUE(configuration.data.lockedCategories);
    EXPECT_EQ(configuration.data.lockedCategories->count('\1'), 1);
    EXPECT_EQ(configuration.data.ownerName, QStringLiteral("acme-owner"));
    EXPECT_EQ(configuration.data.cameraCalibrations.size(), 1u);
}

TEST(SequencePageConfiguration, ReportedModesKeepTheirIntensityRangesInTheAddress)
{
    annotation_editor::LidarIntensityRange range;
    range.lowerBound = 0;
    range.upperBound = 127.5;
    range.lowerColor = scene::Color::fromHex(0x102030);
    range.upperColor = scene::Color::fromHex(0xff0080);
    const annotation_editor::LidarIntensityVisualizationMode intensity({range});
    const auto written = sequencePageVisualizationMode(intensity);
    EXPECT_EQ(written.modeName, kestrum::common::VisualizationModeName::intensity);
    ASSERT_TRUE(written.settings);
    EXPECT_EQ(written.settings,
              annotation_editor::IntensityModeUserSettingSerializer::encodeToString({range}));
    // What is written reads back as the same mode and ranges.
    const auto read = VisualizationModeToQueryParamsSerializer::fromQueryParamsString(
        VisualizationModeToQueryParamsSerializer::toQueryParamsString(written));
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, written);

    const annotation_editor::LabelVisualizationMode label({{1, QColor(Qt::red)}});
    EXPECT_EQ(sequencePageVisualizationMode(label),
              (kestrum::common::VisualizationModeQueryParamsDefinition{
                  kestrum::common::VisualizationModeName::label, std::nullopt}));
}

TEST(SequencePageExportValidator, TargetsAndAcceptedAddresses)
{
    struct Case
    {
        std::optional<QString> name;
        QString slug;
        std::optional<QString> projectType;
        QString batch;
    };
    const Case cases[] = {
        {QStringLiteral("run_12_sf_bev"), QStringLiteral("x"), QStringLiteral("objects"),
         QStringLiteral("run_12_sf_bev")},
        {std::nullopt, QStringLiteral("run-12-lane-bev"), QStringLiteral("lanes"),
         QStringLiteral("run_12_lane_bev")},
        {QStringLiteral("lights_tli2"), QString(), QStringLiteral("traffic_lights"),
         QStringLiteral("lights_tli2")},
        {QStringLiteral("run_12_sf_bev_old"), QString(), std::nullopt, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.value_or(c.slug).toStdString());
        const auto target = exportValidatorTarget(c.name, c.slug, QStringLiteral("seq-1"));
        ASSERT_EQ(target.has_value(), c.projectType.has_value());
        if (target) {
            EXPECT_EQ(target->projectType, *c.projectType);
            EXPECT_EQ(target->batchName, c.batch);
        }
    }
    const QString host = QStringLiteral("validator.example.org");
    EXPECT_TRUE(
        acceptedExportValidatorUrl(QStringLiteral("https://validator.example.org/v/1"), host));
    EXPECT_FALSE(
        acceptedExportValidatorUrl(QStringLiteral("http://validator.example.org/v/1"), host));
    EXPECT_FALSE(acceptedExportValidatorUrl(QStringLiteral("https://evil.example.org/v/1"), host));
    EXPECT_FALSE(
        acceptedExportValidatorUrl(QStringLiteral("https://u:p@validator.example.org/"), host));
    EXPECT_FALSE(acceptedExportValidatorUrl(QStringLiteral("file:///etc/passwd"), host));
    EXPECT_FALSE(
        acceptedExportValidatorUrl(QStringLiteral("https://validator.example.org/"), QString()));
    const ExportValidatorTarget target{QStringLiteral("lanes"), QStringLiteral("b&1"),
                                       QStringLiteral("s 1")};
    EXPECT_EQ(exportValidatorFallbackUrl(host, target).toString(QUrl::FullyEncoded),
              QStringLiteral("https://validator.example.org/ombrel/exports/"
                             "validator?project=lanes&batch=b%261&session=s%201"));
}

namespace {

// Runs the upload hook on a manual clock and records when it completed.
struct UploadRun
{
    kestrum::core::ManualClock clock;
    int uploads = 0;
    std::optional<QString> annotator;
    bool completed = false;
    bool threw = false;
    SegmentationUploadResult result;

    SequencePageUploadSteps steps(std::optional<kestrum::api::User> user,
                                  std::shared_ptr<const kestrum::api::ApiHttpException> error)
    {
        SequencePageUploadSteps steps;
        steps.currentUser = [user] { return user; };
        steps.upload =
            [this,
             error](SegmentationUploadRequest request) -> QCoro::Task<SegmentationUploadResult> {
            ++uploads;
            annotator = request.annotatorUid;
            SegmentationUploadResult answer;
            answer.error = error;
            co_return answer;
        };
        steps.clock = &clock;
        return steps;
    }

    void start(SequencePageUploadSteps steps)
    {
        [](UploadRun *run, SequencePageUploadSteps steps) -> QCoro::Task<void> {
            try {
                auto uploading = uploadSequencePageAnnotations(std::move(steps), {});
                run->result = co_await std::move(uploading);
            } catch (const std::logic_error &) {
                run->threw = true;
            }
            run->completed = true;
        }(this, std::move(steps));
    }
};

} // namespace

TEST(SequencePageUpload, SuccessCompletesThreeSecondsLaterAndFailureAtOnce)
{
    UploadRun success;
    success.start(success.steps(pageUser(kCoworker, false), nullptr));
    testing_support::processEvents();
    EXPECT_EQ(success.uploads, 1);
    EXPECT_EQ(success.annotator, QStringLiteral("user-1"));
    success.clock.advance(2999ms);
    testing_support::processEvents();
    EXPECT_FALSE(success.completed);
    success.clock.advance(1ms);
    EXPECT_TRUE(testing_support::waitUntil([&] { return success.completed; }));
    EXPECT_FALSE(success.result.error);

    UploadRun failure;
    failure.start(
        failure.steps(pageUser(kCoworker, false),
                      std::make_shared<kestrum::api::ApiHttpException>(500, std::nullopt)));
    EXPECT_TRUE(testing_support::waitUntil([&] { return failure.completed; }));
    ASSERT_TRUE(failure.result.error);

    // In the viewer's terms: the save's arguments reach the repository, its error the outcome.
    UploadRun viewerSide;
    std::optional<QUuid> batch;
    auto steps =
        viewerSide.steps(pageUser(kCoworker, false),
                         std::make_shared<kestrum::api::ApiHttpException>(403, std::nullopt));
    steps.upload = [&batch, inner = steps.upload](SegmentationUploadRequest request) {
        batch = request.batchUid;
        return inner(std::move(request));
    };
    SegmentationUploadArguments arguments;
    arguments.entryUid = QUuid::createUuid();
    std::optional<SegmentationUploadOutcome> outcome;
    [](UploadAnnotationsFunction upload, SegmentationUploadArguments arguments,
       std::optional<SegmentationUploadOutcome> &outcome) -> QCoro::Task<void> {
        outcome = co_await upload(std::move(arguments));
    }(sequencePageUploadFunction(steps), arguments, outcome);
    EXPECT_TRUE(testing_support::waitUntil([&] { return outcome.has_value(); }));
    EXPECT_EQ(batch, arguments.entryUid);
    EXPECT_EQ(viewerSide.annotator, QStringLiteral("user-1"));
    ASSERT_TRUE(outcome && outcome->error);
    EXPECT_THROW(std::rethrow_exception(outcome->error), kestrum::api::ApiHttpException);

    UploadRun nobody;
    nobody.start(nobody.steps(std::nullopt, nullptr));
    EXPECT_TRUE(testing_support::waitUntil([&] { return nobody.completed; }));
    EXPECT_TRUE(nobody.threw);
    EXPECT_EQ(nobody.uploads, 0);
}
