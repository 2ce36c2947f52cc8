// The segmentation save of the sequence viewer: what it hands the page's upload function, how it
// reports failures, and the same save through the sequence repository against a real server.

#include "datasets_sequence_saving_test_support.h"
#include "printed_lines.h"

#include "halvane/datasets/sequences/cubit/time_tracking_cubit.h"
#include "halvane/datasets/sequences/cubit/updated_frame_keys_cubit.h"
#include "halvane/datasets/sequences/repository/time_tracking_repository.h"
#include "halvane/datasets/sequences/view/saving/segmentation_submission.h"
#include "halvane/datasets/sequences/view/saving/sequence_save_error_message.h"
#include "halvane/datasets/sequences/view/widgets/segmentation_submission_status_cubit.h"
#include "halvane/i18n/s.h"

#include "kestrum_api/extensions/api_client_error_codes.h"
#include "kestrum_api/extensions/api_http_exception.h"
#include "kestrum_api/extensions/swagger.h"
#include "kestrum_common/segmentation/labels_loader_cubit.h"
#include "kestrum_common/utils/http_client.h"
#include "kestrum_core/time/clock.h"
#include "testing/http_test_server.h"
#include "testing/task_runner.h"

#include <QNetworkAccessManager>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace halvane::sequences {
namespace {

using kestrum::api::ApiHttpException;
using kestrum::common::LidarFrameKey;
using kestrum::common::ListBasedSegmentationData;
using testing_support::runTask;

const LidarFrameKey kSavedFrame1{QStringLiteral("f1"), 1};
const LidarFrameKey kSavedFrame2{QStringLiteral("f2"), 2};
const LidarFrameKey kSavedFrame3{QStringLiteral("f3"), 3};

SegmentationFigureData segmentationFigure(const std::vector<LidarFrameKey> &keys,
                                          std::uint8_t category = 1)
{
    SegmentationFigureData figure;
    for (const auto &key : keys) {
        figure.frames.emplace_back(
            key, ListBasedSegmentationData(std::make_shared<ListBasedSegmentationData::LabelArray>(
                     ListBasedSegmentationData::LabelArray{category, category})));
    }
    return figure;
}

class FakeInstanceRegistry final : public SegmentationInstanceRegistry
{
public:
    bool dirty = false;
    QMap<QString, QString> map{{QStringLiteral("1"), QStringLiteral("uid-1")}};
    [[nodiscard]] bool isMapDirty() const override { return dirty; }
    [[nodiscard]] QMap<QString, QString> toMetadataMap() const override { return map; }
    void clearMapDirty() override { dirty = false; }
};

class SegmentationSubmissionTest : public halvane_test::SequenceSavingWindowTest
{
protected:
    SegmentationSubmissionTest()
    {
        status.listen(&window, [this](const SegmentationSubmissionStatusState &state) {
            statusHistory.push_back(state.submitting);
        });
    }

    std::unique_ptr<SegmentationSubmission> makeSubmission(bool panoptic, bool withRegistry)
    {
        SegmentationSubmissionInputs inputs;
        inputs.sequenceUid = QStringLiteral("sequence-1");
        inputs.panoptic = panoptic;
        inputs.timeTracking = &timeTracking;
        inputs.updatedFrameKeys = updatedKeys.get();
        inputs.submissionStatus = &status;
        inputs.figureData = [this] { return figures; };
        inputs.instanceRegistry = [this, withRegistry]() -> SegmentationInstanceRegistry * {
            return withRegistry ? &registry : nullptr;
        };
        inputs.chunkPointIndices = [] { return ChunkPointIndicesByFrame{{kSavedFrame1, {4, 5}}}; };
        inputs.showError = [this](const QString &title, const QString &message) {
            shown.errors.emplace_back(title, message);
        };
        inputs.uploadAnnotations =
            [this](
                SegmentationUploadArguments arguments) -> QCoro::Task<SegmentationUploadOutcome> {
            uploads.push_back(std::move(arguments));
            co_return SegmentationUploadOutcome{uploadFailure};
        };
        return std::make_unique<SegmentationSubmission>(std::move(inputs), &window);
    }

    kestrum::core::ManualClock clock;
    TimeTrackingRepositoryNoOp trackingStore;
    TimeTrackingCubit timeTracking{std::chrono::minutes(30), trackingStore, clock};
    std::unique_ptr<UpdatedFrameKeysCubit> updatedKeys = std::make_unique<UpdatedFrameKeysCubit>();
    SegmentationSubmissionStatusCubit status;
    FakeInstanceRegistry registry;
    std::vector<SegmentationFigureData> figures;
    std::exception_ptr uploadFailure;
    std::vector<SegmentationUploadArguments> uploads;
    std::vector<bool> statusHistory;
    halvane_test::ShownSaveMessages shown;
};

TEST_F(SegmentationSubmissionTest, FrameKeysSentDependOnTheInstanceMap)
{
    struct Case
    {
        const char *name;
        bool panoptic;
        bool withRegistry;
        bool dirty;
        std::vector<LidarFrameKey> updated;
        std::vector<LidarFrameKey> sent;
        bool sendsMap;
        bool warns;
    };
    const Case cases[] = {
        {"clean save still uploads, with no key", false, true, false, {}, {}, false, true},
        {"dirty map of a panoptic sequence sends the whole figure first",
         true,
         true,
         true,
         {kSavedFrame3, kSavedFrame2},
         {kSavedFrame1, kSavedFrame2, kSavedFrame3},
         true,
         false},
        {"clean map sends the updated keys only",
         true,
         true,
         false,
         {kSavedFrame3},
         {kSavedFrame3},
         true,
         false},
        {"no countable label sends no map even with a tool",
         false,
         true,
         true,
         {kSavedFrame3},
         {kSavedFrame3},
         false,
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        uploads.clear();
        registry.dirty = c.dirty;
        updatedKeys = std::make_unique<UpdatedFrameKeysCubit>();
        updatedKeys->updateFrameKeys(c.updated);
        figures = {segmentationFigure({kSavedFrame1, kSavedFrame2})};
        auto submission = makeSubmission(c.panoptic, c.withRegistry);
        halvane_test::PrintedLines printed(halvane_test::PrintedLines::Sources::debugOnly);
        (void)runTask(
            submission->submitSegmentation(figures, 12, clock.now(), QUuid::createUuid()));
        ASSERT_EQ(uploads.size(), 1u);
        EXPECT_EQ(uploads[0].frameKeys, c.sent);
        EXPECT_EQ(uploads[0].instanceMap.has_value(), c.sendsMap);
        EXPECT_EQ(uploads[0].sequenceUid, QStringLiteral("sequence-1"));
        EXPECT_EQ(uploads[0].panoptic, c.panoptic);
        EXPECT_EQ(uploads[0].chunkPointIndices.at(kSavedFrame1), (std::vector<std::int64_t>{4, 5}));
        EXPECT_EQ(
            printed.contains(QStringLiteral(
                "[SegSubmit] WARNING: No updated frame keys! Submission will upload 0 files.")),
            c.warns);
        EXPECT_TRUE(printed.contains(QStringLiteral("[SegSubmit] Starting submission: "
                                                    "figureDataList.length=1")));
    }
}

TEST_F(SegmentationSubmissionTest, SuccessClearsTheFlagsAndFailureKeepsThem)
{
    for (const bool fails : {true, false}) {
        SCOPED_TRACE(fails ? "failure" : "success");
        figures = {segmentationFigure({kSavedFrame1})};
        updatedKeys->updateFrameKeys({kSavedFrame1});
        registry.dirty = true;
        uploadFailure = fails ? std::make_exception_ptr(ApiHttpException(500)) : nullptr;
        shown = {};
        statusHistory.clear();
        auto submission = makeSubmission(true, true);
        submission->updateCanSave(true);
        timeTracking.startTimer();
        clock.advance(std::chrono::seconds(7));
        EXPECT_EQ(runTask(submission->sendSegmentationLabelsToServer()), !fails);
        testing_support::waitUntil([this] { return statusHistory.size() >= 2; });
        EXPECT_EQ(statusHistory, (std::vector<bool>{true, false}));
        EXPECT_FALSE(status.state().submitting);
        EXPECT_EQ(submission->canSave(), fails);
        EXPECT_EQ(registry.dirty, fails);
        EXPECT_EQ(timeTracking.state().batchUid.has_value(), fails);
        ASSERT_EQ(shown.errors.size(), fails ? 1u : 0u);
        if (fails) {
            EXPECT_EQ(shown.errors[0].first, QStringLiteral("Couldn't save annotations"));
            EXPECT_TRUE(shown.errors[0].second.endsWith(QStringLiteral("Error code: HV-500")));
        }
        timeTracking.stopTimer();
    }
}

TEST_F(SegmentationSubmissionTest, SaveWithoutTimingBatchStartsOne)
{
    figures = {segmentationFigure({kSavedFrame1})};
    auto submission = makeSubmission(false, false);
    ASSERT_FALSE(timeTracking.state().batchUid);
    runTask(submission->save());
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_FALSE(uploads[0].entryUid.isNull());
    EXPECT_EQ(uploads[0].startTime, clock.now());
    EXPECT_TRUE(shown.errors.empty());
}

TEST_F(SegmentationSubmissionTest, SaveWithoutFigureDataSendsNothing)
{
    auto submission = makeSubmission(false, false);
    runTask(submission->save());
    EXPECT_TRUE(uploads.empty());
    ASSERT_EQ(shown.errors.size(), 1u);
    EXPECT_EQ(shown.errors[0],
              std::make_pair(QStringLiteral("Error"), QStringLiteral("No data to submit")));
    EXPECT_TRUE(runTask(submission->sendSegmentationLabelsToServer()));
    EXPECT_EQ(shown.errors.size(), 1u);
}

TEST_F(SegmentationSubmissionTest, AnUploadThatThrowsIsReportedAndResetsTheStatus)
{
    figures = {segmentationFigure({kSavedFrame1})};
    SegmentationSubmissionInputs inputs;
    inputs.submissionStatus = &status;
    inputs.figureData = [this] { return figures; };
    inputs.showError = [this](const QString &title, const QString &message) {
        shown.errors.emplace_back(title, message);
    };
    inputs.uploadAnnotations =
        [](SegmentationUploadArguments) -> QCoro::Task<SegmentationUploadOutcome> {
        throw std::runtime_error("disk full");
        co_return SegmentationUploadOutcome{};
    };
    SegmentationSubmission submission(std::move(inputs), &window);
    EXPECT_FALSE(
        runTask(submission.submitSegmentation(figures, 1, clock.now(), QUuid::createUuid())));
    EXPECT_FALSE(status.state().submitting);
    ASSERT_EQ(shown.errors.size(), 1u);
    EXPECT_TRUE(shown.errors[0].second.endsWith(QStringLiteral("Error code: HV-ERR")));
}

TEST_F(SegmentationSubmissionTest, ErrorMessagesEndWithTheCode)
{
    const auto texts = S::of(&window);
    const QString body = QStringLiteral(R"({"error_code":"SEQ_LOCKED","detail":"locked"})");
    struct Case
    {
        const char *name;
        std::exception_ptr error;
        QString reason;
        QString code;
    };
    const Case cases[] = {
        {"service code", std::make_exception_ptr(ApiHttpException(409, body)),
         texts.segmentationSubmission_saveFailedServer(), QStringLiteral("SEQ_LOCKED")},
        {"no answer", std::make_exception_ptr(ApiHttpException(std::nullopt)),
         texts.segmentationSubmission_saveFailedConnection(), QStringLiteral("HV-NET")},
        {"the client's own network code",
         std::make_exception_ptr(
             ApiHttpException(std::nullopt, std::nullopt, std::nullopt,
                              QString::fromLatin1(kestrum::api::kNetworkErrorCode))),
         texts.segmentationSubmission_saveFailedConnection(), QStringLiteral("HV-NET")},
        {"the client's own time-out",
         std::make_exception_ptr(
             ApiHttpException(std::nullopt, std::nullopt, std::nullopt,
                              QString::fromLatin1(kestrum::api::kRequestTimeoutErrorCode))),
         texts.segmentationSubmission_saveFailedConnection(), QStringLiteral("HV-NET")},
        {"an unreadable answer with its status",
         std::make_exception_ptr(
             ApiHttpException(200, std::nullopt, std::nullopt,
                              QString::fromLatin1(kestrum::api::kInvalidResponseBodyErrorCode))),
         texts.segmentationSubmission_saveFailedServer(), QStringLiteral("HV-200")},
        {"status without code",
         std::make_exception_ptr(ApiHttpException(500, QStringLiteral("oops"))),
         texts.segmentationSubmission_saveFailedServer(), QStringLiteral("HV-500")},
        {"storage code of the upload",
         std::make_exception_ptr(ApiHttpException(403, QStringLiteral("Forbidden"), std::nullopt,
                                                  QStringLiteral("HV-S3-403"))),
         texts.segmentationSubmission_saveFailedServer(), QStringLiteral("HV-S3-403")},
        {"anything else", std::make_exception_ptr(std::runtime_error("boom")),
         texts.segmentationSubmission_saveFailedMessage(), QStringLiteral("HV-ERR")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(saveErrorCode(c.error), c.code);
        EXPECT_EQ(buildSaveErrorMessage(texts, c.error),
                  c.reason + QStringLiteral("\n\nError code: ") + c.code);
    }
}

// The page's upload function over the real repository, with the service's presign and the
// storage on a loopback server.
class SegmentationSubmissionOverHttpTest : public SegmentationSubmissionTest
{
protected:
    SegmentationSubmissionOverHttpTest()
    {
        server.setHandler([this](const testing_support::HttpRequest &request) {
            if (request.path.endsWith("/annotation-uploader/")) {
                if (presignStatus != 200)
                    return testing_support::HttpResponse::text(presignStatus, "no");
                const auto body = nlohmann::ordered_json::parse(request.body.toStdString());
                auto forms = nlohmann::ordered_json::array();
                for (const auto &key : body["frame_keys"]) {
                    const std::string frame = key.get<std::string>();
                    forms.push_back({{"method", "POST"},
                                     {"url", server.baseUrl().toStdString() + "/storage/" + frame},
                                     {"fields",
                                      {{"key", "uploads/abc123/" + frame +
                                                   "/0b9c0a4e-1111-4222-8333-444455556666.kll"},
                                       {"AWSAccessKeyId", "AKIDEXAMPLE"},
                                       {"policy", "cG9saWN5"},
                                       {"signature", "c2lnbmF0dXJl"}}}});
                }
                return testing_support::HttpResponse::json(200,
                                                           QByteArray::fromStdString(forms.dump()));
            }
            if (request.path.startsWith("/storage/"))
                return testing_support::HttpResponse::text(204, {});
            return testing_support::HttpResponse::text(404, "unknown");
        });
    }

    std::unique_ptr<SegmentationSubmission> makeHttpSubmission()
    {
        SegmentationSubmissionInputs inputs;
        inputs.sequenceUid = QStringLiteral("sequence-1");
        inputs.timeTracking = &timeTracking;
        inputs.updatedFrameKeys = updatedKeys.get();
        inputs.submissionStatus = &status;
        inputs.figureData = [this] { return figures; };
        inputs.showError = [this](const QString &title, const QString &message) {
            shown.errors.emplace_back(title, message);
        };
        inputs.uploadAnnotations =
            uploadAnnotationsThroughRepository(repository, labels, QStringLiteral("annotator-1"));
        return std::make_unique<SegmentationSubmission>(std::move(inputs), &window);
    }

    [[nodiscard]] std::vector<QByteArray> storagePaths() const
    {
        std::vector<QByteArray> paths;
        for (const auto &request : server.requests()) {
            if (request.path.startsWith("/storage/"))
                paths.push_back(request.path);
        }
        return paths;
    }

    testing_support::HttpTestServer server;
    QNetworkAccessManager network;
    kestrum::api::Swagger swagger{network, server.url(QStringLiteral("/api")), {}};
    kestrum::common::HttpClient storage;
    DatasetSequenceRepository repository{swagger, storage};
    kestrum::common::LabelsLoaderCubit labels{kestrum::common::LabelsLoaderCubit::Options{}};
    int presignStatus = 200;
};

TEST_F(SegmentationSubmissionOverHttpTest, SendsOneFilePerChangedFrameAndCountsThem)
{
    figures = {segmentationFigure({kSavedFrame1, kSavedFrame2, kSavedFrame3})};
    updatedKeys->updateFrameKeys({kSavedFrame3, kSavedFrame1});
    auto submission = makeHttpSubmission();
    submission->updateCanSave(true);
    std::vector<int> counts;
    int uploaded = 0;
    SegmentationUploadProgress progress;
    progress.onFileCountCalculated = [&counts](int count) { counts.push_back(count); };
    progress.onFileUploadSuccess = [&uploaded] { ++uploaded; };
    runTask(submission->save(progress));
    EXPECT_TRUE(shown.errors.empty());
    auto paths = storagePaths();
    std::sort(paths.begin(), paths.end());
    EXPECT_EQ(paths, (std::vector<QByteArray>{"/storage/f1", "/storage/f3"}));
    EXPECT_EQ(uploaded, 2);
    EXPECT_FALSE(submission->canSave());
}

TEST_F(SegmentationSubmissionOverHttpTest, APresignFailureShowsItsCodeAndKeepsTheWork)
{
    presignStatus = 503;
    figures = {segmentationFigure({kSavedFrame1})};
    updatedKeys->updateFrameKeys({kSavedFrame1});
    auto submission = makeHttpSubmission();
    submission->updateCanSave(true);
    runTask(submission->save());
    EXPECT_TRUE(storagePaths().empty());
    ASSERT_EQ(shown.errors.size(), 1u);
    EXPECT_TRUE(shown.errors[0].second.endsWith(QStringLiteral("Error code: HV-PRESIGN-503")))
        << shown.errors[0].second.toStdString();
    EXPECT_TRUE(submission->canSave());
}

} // namespace
} // namespace halvane::sequences
