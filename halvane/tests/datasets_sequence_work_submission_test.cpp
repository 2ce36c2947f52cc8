// How the sequence viewer ends a task and saves the ground surface and the lidar calibration.

#include "datasets_sequence_saving_test_support.h"

#include "halvane/datasets/sequences/cubit/ground_reconstruction_cubit.h"
#include "halvane/datasets/sequences/cubit/lidar_calibration_submission_cubit.h"
#include "halvane/datasets/sequences/cubit/time_tracking_cubit.h"
#include "halvane/datasets/sequences/cubit/updated_frame_keys_cubit.h"
#include "halvane/datasets/sequences/data/ground_klg.h"
#include "halvane/datasets/sequences/repository/dataset_sequence_repository.h"
#include "halvane/datasets/sequences/repository/time_tracking_repository.h"
#include "halvane/datasets/sequences/view/ground/ground_surface_submission.h"
#include "halvane/datasets/sequences/view/saving/segmentation_task_submit_button.h"
#include "halvane/datasets/sequences/view/saving/lidar_calibration_cubit_submitter.h"
#include "halvane/datasets/sequences/view/saving/lidar_calibration_submission.h"
#include "halvane/datasets/sequences/view/saving/segmentation_submission.h"
#include "halvane/datasets/sequences/view/saving/sequence_task_submission.h"
#include "halvane/datasets/sequences/view/widgets/segmentation_submission_status_cubit.h"

#include "annotation_editor/editor/figure_classification_configuration.h"
#include "annotation_editor/tools/point_cloud_polyline/point_cloud_polyline_figure.h"
#include "kestrum_api/extensions/api_http_exception.h"
#include "kestrum_api/extensions/swagger.h"
#include "kestrum_common/ground/ground_surface.h"
#include "kestrum_common/tasks/dataset_bulk_edition_repository.h"
#include "kestrum_common/utils/http_client.h"
#include "kestrum_core/time/clock.h"
#include "kestrum_ui_kit/dialogs/ks_confirm_dialog.h"
#include "kestrum_ui_kit/dialogs/ks_dialog.h"
#include "kestrum_ui_kit/buttons/ui_kit_button.h"
#include "kestrum_ui_kit/buttons/ui_kit_push_button.h"
#include "testing/http_test_server.h"
#include "testing/task_runner.h"

#include <QNetworkAccessManager>
#include <QTest>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace halvane::sequences {
namespace {

using kestrum::common::GroundSurface;
using kestrum::ui_kit::KsFeedbackVariant;
using testing_support::runTask;

// ---- Finishing the task -------------------------------------------------------------------

std::shared_ptr<const annotation_editor::PointCloudPolylineFigure>
unclassifiedLane(const QString &objectName)
{
    auto polyline = kestrum::common::pointcloud::PointCloudPolyline::empty(
        kestrum::common::AnnotationObject{objectName, objectName}, QUuid::createUuid(),
        QUuid::createUuid());
    return std::make_shared<const annotation_editor::PointCloudPolylineFigure>(
        QStringLiteral("lane"), annotation_editor::PointCloudPolylineFigureData{polyline, {}},
        annotation_editor::PointCloudPolylineFigureAttributes{},
        annotation_editor::FigureClassificationForest{});
}

std::shared_ptr<const SequenceViewerData::ObjectPipeline> lanePipeline()
{
    auto station = std::make_shared<annotation_editor::FigureClassificationStationConfig>();
    station->classification.labels.push_back({QUuid::createUuid(), QStringLiteral("solid")});
    annotation_editor::ObjectClassificationPipelineConfiguration entry;
    entry.object.objectName = QStringLiteral("Lane");
    entry.stationConfigurations.push_back(station);
    return std::make_shared<const SequenceViewerData::ObjectPipeline>(
        SequenceViewerData::ObjectPipeline{entry});
}

class TaskSubmissionTest : public halvane_test::SequenceSavingWindowTest
{
protected:
    TaskSubmissionTest()
    {
        SegmentationSubmissionInputs segmentationInputs;
        segmentationInputs.timeTracking = &timeTracking;
        segmentationInputs.updatedFrameKeys = &updatedKeys;
        segmentationInputs.submissionStatus = &status;
        segmentationInputs.figureData = [] {
            SegmentationFigureData figure;
            figure.frames.emplace_back(
                kestrum::common::LidarFrameKey{QStringLiteral("f1"), 1},
                kestrum::common::ListBasedSegmentationData(
                    std::make_shared<kestrum::common::ListBasedSegmentationData::LabelArray>(
                        kestrum::common::ListBasedSegmentationData::LabelArray{1})));
            return std::vector{figure};
        };
        segmentationInputs.showError = [this](const QString &, const QString &message) {
            saveErrors.push_back(message);
        };
        segmentationInputs.uploadAnnotations =
            [this](SegmentationUploadArguments) -> QCoro::Task<SegmentationUploadOutcome> {
            ++uploads;
            co_return SegmentationUploadOutcome{
                uploadFails ? std::make_exception_ptr(kestrum::api::ApiHttpException(500))
                            : nullptr};
        };
        segmentation = std::make_unique<SegmentationSubmission>(segmentationInputs, &window);

        SequenceTaskSubmissionInputs inputs;
        inputs.pageMode = [this] { return mode; };
        inputs.polylinePipeline = [this] { return pipeline; };
        inputs.knownPolylines = [this] { return polylines; };
        inputs.segmentation = segmentation.get();
        inputs.timeTracking = &timeTracking;
        inputs.onTaskFinished = [this](LidarTaskFinishReason reason) {
            finished.push_back(reason);
        };
        inputs.showViolations = [this](const std::vector<PolylineValidationViolation> &found) {
            violations.push_back(found.size());
        };
        tasks = std::make_unique<SequenceTaskSubmission>(inputs, &window);
        QObject::connect(tasks.get(), &SequenceTaskSubmission::submittingChanged, tasks.get(),
                         [this] {
                             overlayHistory.push_back(tasks->submittingAfterTaskTimeout() ||
                                                      tasks->submittingAfterSessionExpiry());
                         });
    }

    kestrum::core::ManualClock clock;
    TimeTrackingRepositoryNoOp trackingStore;
    TimeTrackingCubit timeTracking{std::chrono::minutes(30), trackingStore, clock};
    UpdatedFrameKeysCubit updatedKeys;
    SegmentationSubmissionStatusCubit status;
    std::unique_ptr<SegmentationSubmission> segmentation;
    std::unique_ptr<SequenceTaskSubmission> tasks;
    DatasetSequenceDetailPageMode mode = DatasetSequenceDetailPageMode::editorSegmentation;
    std::shared_ptr<const SequenceViewerData::ObjectPipeline> pipeline = lanePipeline();
    PolylineFigures polylines{unclassifiedLane(QStringLiteral("Lane"))};
    bool uploadFails = false;
    int uploads = 0;
    std::vector<QString> saveErrors;
    std::vector<LidarTaskFinishReason> finished;
    std::vector<std::size_t> violations;
    std::vector<bool> overlayHistory;
};

TEST_F(TaskSubmissionTest, TheLaneCheckRunsOnlyInThePolylinesEditor)
{
    EXPECT_TRUE(tasks->onSubmitTaskPressed());
    EXPECT_TRUE(violations.empty());
    mode = DatasetSequenceDetailPageMode::polylinesEditor;
    EXPECT_FALSE(tasks->onSubmitTaskPressed());
    EXPECT_EQ(violations, std::vector<std::size_t>{1});
    // A lane of a class outside the lane classes is not checked.
    polylines = {unclassifiedLane(QStringLiteral("Sign"))};
    EXPECT_TRUE(tasks->onSubmitTaskPressed());
    EXPECT_EQ(finished, (std::vector{LidarTaskFinishReason::resultSubmitted,
                                     LidarTaskFinishReason::resultSubmitted}));
}

TEST_F(TaskSubmissionTest, SegmentationTaskSubmitButtonNamesTheWorkAndWaitsUntilNothingIsLeftToSave)
{
    SegmentationTaskSubmitButton finish(
        status, &updatedKeys, false, [this] { tasks->onSubmitTaskPressed(); }, &window);
    const auto shown = [&finish] {
        return std::make_pair(finish.button()->options().text, !finish.button()->isDisabled());
    };
    EXPECT_EQ(shown(), std::make_pair(QStringLiteral("No labels needed"), true));
    updatedKeys.updateFrameKeys({kestrum::common::LidarFrameKey{QStringLiteral("f1"), 1}});
    QCoreApplication::processEvents();
    EXPECT_EQ(shown(), std::make_pair(QStringLiteral("Submit Task"), true));
    finish.setCanSave(true);
    EXPECT_FALSE(shown().second);
    finish.setCanSave(false);
    status.setSubmitting(true);
    QCoreApplication::processEvents();
    EXPECT_FALSE(shown().second);
    status.setSubmitting(false);
    QCoreApplication::processEvents();
    ASSERT_TRUE(shown().second);
    finish.button()->options().onPressed();
    EXPECT_EQ(finished, std::vector{LidarTaskFinishReason::resultSubmitted});
}

TEST_F(TaskSubmissionTest, PopupSubmitsSaveFirstAndTheTimeoutKeepsThePageAfterAFailedSave)
{
    struct Case
    {
        const char *name;
        bool sessionExpiry;
        DatasetSequenceDetailPageMode mode;
        bool canSave;
        bool uploadFails;
        int uploads;
        std::vector<LidarTaskFinishReason> finished;
        std::size_t violationDialogs;
        std::size_t saveErrors;
    };
    using M = DatasetSequenceDetailPageMode;
    using R = LidarTaskFinishReason;
    const Case cases[] = {
        {"timeout, nothing unsaved",
         false,
         M::editorSegmentation,
         false,
         false,
         0,
         {R::resultSubmitted},
         0,
         0},
        {"timeout saves then finishes",
         false,
         M::editorSegmentation,
         true,
         false,
         1,
         {R::resultSubmitted},
         0,
         0},
        {"timeout keeps the page after a failed save",
         false,
         M::editorSegmentation,
         true,
         true,
         1,
         {},
         0,
         1},
        {"timeout in the polylines editor shows the lane dialog",
         false,
         M::polylinesEditor,
         false,
         false,
         0,
         {},
         1,
         0},
        {"session expiry finishes as abandoned without the lane check",
         true,
         M::polylinesEditor,
         false,
         false,
         0,
         {R::abandonClicked},
         0,
         0},
        {"session expiry finishes after a failed save",
         true,
         M::editorSegmentation,
         true,
         true,
         1,
         {R::abandonClicked},
         0,
         1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        mode = c.mode;
        uploadFails = c.uploadFails;
        uploads = 0;
        finished.clear();
        violations.clear();
        saveErrors.clear();
        overlayHistory.clear();
        segmentation->updateCanSave(c.canSave);
        if (c.sessionExpiry)
            runTask(tasks->onSubmitPressedOnSessionExpiresSoonPopup());
        else
            EXPECT_EQ(runTask(tasks->onSubmitPressedOnTaskTimeoutPopup()), !c.finished.empty());
        EXPECT_EQ(uploads, c.uploads);
        EXPECT_EQ(finished, c.finished);
        EXPECT_EQ(violations.size(), c.violationDialogs);
        EXPECT_EQ(saveErrors.size(), c.saveErrors);
        EXPECT_EQ(overlayHistory, (std::vector<bool>{true, false}));
    }
}

// ---- Saving the ground ----------------------------------------------------------------------

std::shared_ptr<const GroundSurface> groundOfHeights(std::vector<float> heights)
{
    const int cols = int(heights.size());
    return std::make_shared<const GroundSurface>(
        cols, 1, 0.0, 0.0, 0.5, std::make_shared<const GroundSurface::Heights>(std::move(heights)));
}

class GroundSubmissionTest : public halvane_test::SequenceSavingWindowTest
{
protected:
    GroundSubmissionTest()
    {
        server.setHandler([this](const testing_support::HttpRequest &request) {
            if (request.path == "/api/datasets/acme/lidar/phase_1_files_upload")
                return testing_support::HttpResponse::json(
                    200, QByteArray(R"({"method":"POST","url":")") + server.baseUrl().toLatin1() +
                             R"(/bucket","fields":{"key":"k/ground.klg"}})");
            if (request.path == "/bucket")
                return storageStatus == 204
                           ? testing_support::HttpResponse::text(204, {})
                           : testing_support::HttpResponse::text(
                                 storageStatus,
                                 "https://bucket.example/k?X-Amz-Signature=abcdef denied");
            return testing_support::HttpResponse::text(404, "unknown");
        });
    }

    std::unique_ptr<GroundSurfaceSubmission> makeSubmission()
    {
        GroundSurfaceSubmissionInputs inputs;
        inputs.groundReconstruction = &ground;
        inputs.loadIssues = [this] { return issues; };
        inputs.datasetId =
            kestrum::common::DatasetId{QStringLiteral("acme"), QStringLiteral("lidar")};
        inputs.firstFrameKey = [] { return std::optional<QString>(QStringLiteral("frame-1")); };
        inputs.sequenceKey = QStringLiteral("seq-key");
        inputs.fullSequenceCalibrationStamp = [] { return QStringLiteral("c0ffee01"); };
        inputs.upload = [this](kestrum::common::DatasetId id, QString frame, QByteArray bytes,
                               QString key) {
            return repository.uploadGroundSurface(id, frame, bytes, key);
        };
        inputs.showSnackbar = [this](const QString &message, KsFeedbackVariant kind) {
            snackbars.emplace_back(message, kind);
        };
        inputs.confirmIncomplete = [this](QStringList asked) -> QCoro::Task<bool> {
            confirmations.push_back(asked);
            co_return confirmAnswer;
        };
        return std::make_unique<GroundSurfaceSubmission>(inputs, &window);
    }

    [[nodiscard]] std::optional<DecodedGroundSurface> storedFile() const
    {
        for (const auto &request : server.requests()) {
            if (request.path != "/bucket")
                continue;
            const qsizetype start =
                request.body.indexOf("\r\n\r\n", request.body.indexOf("filename="));
            const QByteArray boundary = request.body.left(request.body.indexOf("\r\n"));
            const qsizetype end = request.body.indexOf("\r\n" + boundary, start);
            return ground_klg::decode(request.body.mid(start + 4, end - start - 4));
        }
        return std::nullopt;
    }

    testing_support::HttpTestServer server;
    QNetworkAccessManager network;
    kestrum::api::Swagger swagger{network, server.url(QStringLiteral("/api")), {}};
    kestrum::common::HttpClient storage;
    DatasetSequenceRepository repository{swagger, storage};
    GroundReconstructionCubit ground;
    QStringList issues;
    bool confirmAnswer = true;
    int storageStatus = 204;
    std::vector<QStringList> confirmations;
    std::vector<std::pair<QString, KsFeedbackVariant>> snackbars;
};

TEST_F(GroundSubmissionTest, EmptyAndUnobservedSurfacesAreRefusedBeforeAnyDialog)
{
    issues = GroundSurfaceSubmission::loadIssues(false, 2);
    auto submission = makeSubmission();
    const float none = std::numeric_limits<float>::quiet_NaN();
    runTask(submission->onUserSubmitsGroundReconstruction(nullptr));
    runTask(submission->onUserSubmitsGroundReconstruction(groundOfHeights({none, none})));
    ASSERT_EQ(snackbars.size(), 2u);
    EXPECT_EQ(snackbars[0].first,
              QStringLiteral("No ground surface to submit — press Generate ground first"));
    EXPECT_TRUE(snackbars[1].first.startsWith(
        QStringLiteral("The reconstructed ground has no observed cells")));
    EXPECT_TRUE(confirmations.empty());
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(GroundSubmissionTest, AnIncompleteSequenceAsksFirstNamingBothIssues)
{
    issues = GroundSurfaceSubmission::loadIssues(false, 2);
    EXPECT_EQ(
        incompleteGroundConfirmationMessage(issues),
        QStringLiteral("This ground was built while only part of the sequence is loaded (a "
                       "frame-load filter is active) and 2 frame(s) failed to load. The saved "
                       "surface covers the whole sequence, so areas outside the reconstructed "
                       "frames may be missing or inaccurate for downstream tools "
                       "(height-above-ground, snapping). Save anyway?"));
    EXPECT_TRUE(GroundSurfaceSubmission::loadIssues(true, 0).isEmpty());
    auto submission = makeSubmission();
    confirmAnswer = false;
    runTask(submission->onUserSubmitsGroundReconstruction(groundOfHeights({1.0f, 2.0f})));
    ASSERT_EQ(confirmations.size(), 1u);
    EXPECT_TRUE(server.requests().empty());
    confirmAnswer = true;
    runTask(submission->onUserSubmitsGroundReconstruction(groundOfHeights({1.0f, 2.0f})));
    EXPECT_EQ(server.requests().size(), 2);
    EXPECT_EQ(snackbars.back(),
              std::make_pair(QStringLiteral("Ground saved (2 cells)"), KsFeedbackVariant::success));
}

TEST_F(GroundSubmissionTest, SavedFileCarriesTheStampAndAStaleSurfaceKeepsItsOwn)
{
    for (const bool stale : {false, true}) {
        SCOPED_TRACE(stale ? "stale" : "current");
        server.clearRequests();
        snackbars.clear();
        if (stale)
            ground.applySavedSurface(groundOfHeights({0.5f}), QStringLiteral("0ldc0de0"), true);
        auto submission = makeSubmission();
        const auto surface = groundOfHeights({1.0f, std::numeric_limits<float>::quiet_NaN(), 3.0f});
        runTask(submission->onUserSubmitsGroundReconstruction(surface));
        const auto stored = storedFile();
        ASSERT_TRUE(stored);
        const QString stamp = stale ? QStringLiteral("0ldc0de0") : QStringLiteral("c0ffee01");
        EXPECT_EQ(stored->calibrationStamp, stamp);
        EXPECT_EQ(stored->surface->observedCellCount(), 2);
        EXPECT_EQ(ground.state().surface, surface);
        EXPECT_EQ(ground.state().savedCalibrationStamp, stamp);
        EXPECT_EQ(ground.state().stale, stale);
        EXPECT_TRUE(ground.state().visible);
        ASSERT_EQ(snackbars.size(), 1u);
        EXPECT_EQ(snackbars[0].first,
                  stale ? QStringLiteral("Ground saved (2 cells) — still flagged for calibration "
                                         "review; press Generate to rebuild against the current "
                                         "calibration")
                        : QStringLiteral("Ground saved (2 cells)"));
    }
}

TEST_F(GroundSubmissionTest, AFailedUploadKeepsTheGroundAndShowsASafeText)
{
    storageStatus = 403;
    auto submission = makeSubmission();
    const auto before = ground.state();
    runTask(submission->onUserSubmitsGroundReconstruction(groundOfHeights({1.0f})));
    EXPECT_EQ(ground.state(), before);
    ASSERT_EQ(snackbars.size(), 1u);
    EXPECT_EQ(snackbars[0].second, KsFeedbackVariant::error);
    EXPECT_TRUE(snackbars[0].first.startsWith(QStringLiteral("Failed to save ground: ")));
    EXPECT_FALSE(snackbars[0].first.contains(QStringLiteral("abcdef")));
}

TEST_F(GroundSubmissionTest, MissingFrameContextIsRefused)
{
    GroundSurfaceSubmissionInputs inputs;
    inputs.groundReconstruction = &ground;
    inputs.firstFrameKey = [] { return std::optional<QString>(); };
    inputs.datasetId = kestrum::common::DatasetId{QStringLiteral("acme"), QStringLiteral("lidar")};
    inputs.showSnackbar = [this](const QString &message, KsFeedbackVariant kind) {
        snackbars.emplace_back(message, kind);
    };
    GroundSurfaceSubmission submission(inputs, &window);
    runTask(submission.persistGroundSurface(groundOfHeights({1.0f})));
    ASSERT_EQ(snackbars.size(), 1u);
    EXPECT_EQ(snackbars[0].first,
              QStringLiteral("Cannot save ground: missing dataset or frame context"));
}

TEST_F(GroundSubmissionTest, ConfirmationAnswersTrueOnlyForSaveAnyway)
{
    for (const bool confirm : {true, false}) {
        SCOPED_TRACE(confirm ? "save anyway" : "cancel");
        setDarkMode(!confirm);
        auto asking =
            confirmSaveIncompleteGround(&window, {QStringLiteral("2 frame(s) failed to load")});
        auto *dialog = window.findChild<kestrum::ui_kit::KsConfirmDialog *>(
            QStringLiteral("hv-datasets-sequences-incomplete-ground-dialog"));
        ASSERT_NE(dialog, nullptr);
        saveShot(window, confirm ? QStringLiteral("incomplete_ground_light")
                                 : QStringLiteral("incomplete_ground_dark"));
        QTest::mouseClick(confirm ? static_cast<QWidget *>(dialog->confirmButton())
                                  : static_cast<QWidget *>(dialog->cancelButton()),
                          Qt::LeftButton);
        EXPECT_EQ(runTask(std::move(asking)), confirm);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// ---- Submitting the lidar calibration -------------------------------------------------------

annotation_editor::LidarToLidarFrameCalibrationParams lidarCalibrationAt(double x, double qw = 1.0)
{
    annotation_editor::LidarToLidarFrameCalibrationParams params;
    params.positionDelta = Eigen::Vector3d(x, 0, 0);
    params.rotation = Eigen::Quaterniond(qw, 0, 0, 0);
    return params;
}

annotation_editor::Plane3dData lidarPlaneAt(double x)
{
    annotation_editor::Plane3dData plane;
    plane.centroid = Eigen::Vector3d(x, 0, 0);
    return plane;
}

class RecordingCalibrationSubmitter final : public LidarCalibrationSubmitter
{
public:
    bool pending = false;
    std::vector<std::set<std::int64_t>> submitted;
    [[nodiscard]] bool inProgress() const override { return pending; }
    void submit(const std::set<std::int64_t> &changed, const LidarCalibrationEdit &) override
    {
        submitted.push_back(changed);
    }
};

class CalibrationSubmissionTest : public halvane_test::SequenceSavingWindowTest
{
protected:
    CalibrationSubmissionTest()
    {
        LidarCalibrationSubmissionInputs inputs;
        // Not owned: the fixture keeps the submitter.
        inputs.submitter =
            std::shared_ptr<LidarCalibrationSubmitter>(std::shared_ptr<void>(), &submitter);
        inputs.frameIndicesInView = [] { return std::vector<int>{0, 1, 2}; };
        inputs.showSnackbar = [this](const QString &message, KsFeedbackVariant kind) {
            snackbars.emplace_back(message, kind);
        };
        submission = std::make_unique<LidarCalibrationSubmission>(inputs, &window);
        reference.parametersByFrame = {
            {0, lidarCalibrationAt(0)}, {1, lidarCalibrationAt(1)}, {2, lidarCalibrationAt(2)}};
        reference.referenceFigures = {{QStringLiteral("ref-a"), {{1, lidarPlaneAt(5)}}},
                                      {QStringLiteral("ref-b"), {{2, lidarPlaneAt(6)}}}};
        submission->setReferenceSnapshot(reference);
    }

    RecordingCalibrationSubmitter submitter;
    std::unique_ptr<LidarCalibrationSubmission> submission;
    LidarCalibrationEdit reference;
    std::vector<std::pair<QString, KsFeedbackVariant>> snackbars;
};

TEST_F(CalibrationSubmissionTest, SubmitsTheFramesThatChanged)
{
    struct Case
    {
        const char *name;
        std::function<void(LidarCalibrationEdit &)> edit;
        std::set<std::int64_t> changed;
    };
    const Case cases[] = {
        {"a moved frame",
         [](LidarCalibrationEdit &e) { e.parametersByFrame[1] = lidarCalibrationAt(1.5); },
         {1}},
        {"only the rotation's w",
         [](LidarCalibrationEdit &e) { e.parametersByFrame[0] = lidarCalibrationAt(0, 0.5); },
         {0}},
        {"a removed reference figure",
         [](LidarCalibrationEdit &e) { e.referenceFigures.pop_back(); },
         {0, 1, 2}},
        {"a moved reference value",
         [](LidarCalibrationEdit &e) { e.referenceFigures[0].planesByFrame[1] = lidarPlaneAt(9); },
         {1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        submitter.submitted.clear();
        LidarCalibrationEdit edited = reference;
        c.edit(edited);
        submission->onUserSubmitsLidarCalibrationData({edited});
        ASSERT_EQ(submitter.submitted.size(), 1u);
        EXPECT_EQ(submitter.submitted[0], c.changed);
    }
    EXPECT_TRUE(snackbars.empty());
}

TEST_F(CalibrationSubmissionTest, RefusalsSendNothing)
{
    struct Case
    {
        const char *name;
        bool pending;
        std::vector<LidarCalibrationEdit> figures;
        QString message;
        KsFeedbackVariant kind;
    };
    const Case cases[] = {
        {"previous request",
         true,
         {reference},
         QStringLiteral("Previous request is still pending. Wait a bit"),
         KsFeedbackVariant::warning},
        {"no figure",
         false,
         {},
         QStringLiteral("Error: calibration data not found"),
         KsFeedbackVariant::error},
        {"two figures",
         false,
         {reference, reference},
         QStringLiteral("Error: too many calibration params"),
         KsFeedbackVariant::error},
        {"nothing changed",
         false,
         {reference},
         QStringLiteral("Error: no changes to submit"),
         KsFeedbackVariant::error},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        snackbars.clear();
        submitter.pending = c.pending;
        submission->onUserSubmitsLidarCalibrationData(c.figures);
        ASSERT_EQ(snackbars.size(), 1u);
        EXPECT_EQ(snackbars[0], std::make_pair(c.message, c.kind));
    }
    EXPECT_TRUE(submitter.submitted.empty());
}

TEST_F(CalibrationSubmissionTest, ASucceededSubmissionBecomesTheNextReference)
{
    LidarCalibrationEdit edited = reference;
    edited.parametersByFrame[2] = lidarCalibrationAt(7);
    submission->onUserSubmitsLidarCalibrationData({edited});
    submission->onSubmissionSucceeded();
    snackbars.clear();
    submission->onUserSubmitsLidarCalibrationData({edited});
    ASSERT_EQ(snackbars.size(), 1u);
    EXPECT_EQ(snackbars[0].first, QStringLiteral("Error: no changes to submit"));
}

// ---- Sending the lidar calibration through its state holder ---------------------------------

class CalibrationCubitSubmitterTest : public ::testing::Test
{
protected:
    // A reference polyline of this sequence with one point at x.
    std::shared_ptr<const annotation_editor::PointCloudPolylineFigure>
    referencePolyline(double x, bool withObject = true) const
    {
        std::optional<kestrum::common::AnnotationObject> object;
        if (withObject)
            object =
                kestrum::common::AnnotationObject{QStringLiteral("Lane"), QStringLiteral("Lanes")};
        const auto polyline =
            kestrum::common::pointcloud::PointCloudPolyline::empty(object, sequenceUid, trackingUid)
                .addPoint(nullptr, x, 0, 0, pointUid)
                .second;
        return std::make_shared<const annotation_editor::PointCloudPolylineFigure>(
            QStringLiteral("reference"),
            annotation_editor::PointCloudPolylineFigureData{polyline, {}},
            annotation_editor::PointCloudPolylineFigureAttributes{},
            annotation_editor::FigureClassificationForest{});
    }

    static LidarCalibrationEdit calibrationWithReference()
    {
        LidarCalibrationEdit calibration;
        calibration.parametersByFrame = {{0, lidarCalibrationAt(0)}, {1, lidarCalibrationAt(1.5)}};
        calibration.referenceFigures = {{QStringLiteral("ref-a"), {{1, lidarPlaneAt(4)}}}};
        return calibration;
    }

    const QUuid sequenceUid = QUuid::createUuid();
    const QUuid trackingUid = QUuid::createUuid();
    const QUuid pointUid = QUuid::createUuid();
    testing_support::HttpTestServer server;
    QNetworkAccessManager network;
    kestrum::api::Swagger swagger{network, server.url(QStringLiteral("/api")), {}};
    kestrum::common::HttpClient storage;
    DatasetSequenceRepository sequences{swagger, storage};
    kestrum::common::DatasetBulkEditionRepository bulkEditions{swagger};
    LidarCalibrationSubmissionCubit cubit{
        bulkEditions, kestrum::common::DatasetId{QStringLiteral("acme"), QStringLiteral("lidar")},
        sequences, sequenceUid.toString(QUuid::WithoutBraces)};
};

TEST_F(CalibrationCubitSubmitterTest, SendsTheChangedFramesThenTheMovedReferencePolylines)
{
    server.route("PATCH",
                 "/api/sequences/" + sequenceUid.toString(QUuid::WithoutBraces).toLatin1() +
                     "/calibration-data/",
                 testing_support::HttpResponse::json(200, "[]"));
    server.route("POST", "/api/datasets/acme/lidar/bulk-edition/",
                 testing_support::HttpResponse::json(200, "[]"));
    LidarCalibrationCubitSubmitter submitter(cubit, [this] {
        return LidarCalibrationReferencePolylines{{referencePolyline(1)}, {referencePolyline(2)}};
    });
    submitter.submit({1}, calibrationWithReference());
    EXPECT_TRUE(submitter.inProgress());
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return cubit.state().polylineCalibrationSubmission.hasData(); }, 5000));
    EXPECT_FALSE(submitter.inProgress());

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2);
    const auto entries = nlohmann::json::parse(requests[0].body.toStdString());
    ASSERT_EQ(entries.size(), 1u) << entries.dump();
    EXPECT_EQ(entries[0]["frame_index"], 1);
    EXPECT_EQ(entries[0]["dx"], 1.5);
    EXPECT_EQ(entries[0]["qw"], 1.0);
    ASSERT_EQ(entries[0]["reference_figures"].size(), 1u);
    const auto &plane = entries[0]["reference_figures"][0];
    EXPECT_EQ(plane["cross_frames_uid"], "ref-a");
    EXPECT_EQ(plane["type"], "3d_plane");
    EXPECT_EQ(plane["figure_data"]["px"], 4.0);
    // The edit takes the polyline from where the editing started to where it was moved.
    const auto editions = nlohmann::json::parse(requests[1].body.toStdString());
    ASSERT_EQ(editions.size(), 1u) << editions.dump();
    EXPECT_EQ(editions[0]["action"], "upsert");
    EXPECT_EQ(editions[0]["object_data"]["points"][0], 2.0);
}

TEST_F(CalibrationCubitSubmitterTest, AnUnsendableReferencePolylineFailsOnlyThePolylineStage)
{
    server.route("PATCH",
                 "/api/sequences/" + sequenceUid.toString(QUuid::WithoutBraces).toLatin1() +
                     "/calibration-data/",
                 testing_support::HttpResponse::json(200, "[]"));
    LidarCalibrationCubitSubmitter submitter(cubit, [this] {
        return LidarCalibrationReferencePolylines{{referencePolyline(1, false)},
                                                  {referencePolyline(2, false)}};
    });
    submitter.submit({0, 1}, calibrationWithReference());
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return cubit.state().polylineCalibrationSubmission.hasError(); }, 5000));
    EXPECT_EQ(cubit.state().lidarCalibrationSubmission.data, true);
    ASSERT_EQ(server.requestCount(), 1);
    EXPECT_EQ(nlohmann::json::parse(server.requests()[0].body.toStdString()).size(), 2u);
}

} // namespace
} // namespace halvane::sequences
