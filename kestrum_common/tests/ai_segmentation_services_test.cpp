#include "kestrum_common/ai_segmentation/efficient_sam_segmentation_service.h"
#include "kestrum_common/ai_segmentation/mobile_sam_segmentation_service.h"
#include "kestrum_common/ai_segmentation/sam2_segmentation_service.h"

#include <QCoroTask>

#include <gtest/gtest.h>

#include <functional>

namespace kestrum::common {
namespace {

const QString kEngineMessage =
    QStringLiteral("Unsupported operation: ONNX inference is not yet supported on this "
                   "platform. Currently only web is supported. Native platforms need an "
                   "OnnxInferenceService implementation over a native ONNX runtime.");

struct Recorder
{
    std::vector<SegmentationServiceStatus> statuses;
    std::vector<InitializationProgress> init;

    explicit Recorder(SegmentationService &service)
    {
        QObject::connect(&service, &SegmentationService::statusChanged,
                         [this](SegmentationServiceStatus s) { statuses.push_back(s); });
        QObject::connect(&service, &SegmentationService::initProgressReported,
                         [this](const InitializationProgress &p) { init.push_back(p); });
    }
};

struct ServiceCase
{
    const char *name;
    std::function<std::unique_ptr<SegmentationService>()> make;
    QString lastError;
};

class AiSegmentationServices : public ::testing::TestWithParam<ServiceCase>
{
};

TEST_P(AiSegmentationServices, InitialisationFailsCleanlyAndRequestsAreRefused)
{
    const auto service = GetParam().make();
    Recorder recorder(*service);
    EXPECT_EQ(service->status(), SegmentationServiceStatus::uninitialized);

    SegmentationRequest request;
    request.requestId = QStringLiteral("r1");
    auto before = QCoro::waitFor(service->segment(request));
    ASSERT_TRUE(std::holds_alternative<SegmentationFailure>(before));
    EXPECT_EQ(std::get<SegmentationFailure>(before).message,
              QStringLiteral(
                  "Service not ready. Current status: SegmentationServiceStatus.uninitialized"));

    EXPECT_FALSE(QCoro::waitFor(service->initialize()));
    EXPECT_EQ(recorder.statuses, (std::vector{SegmentationServiceStatus::initializing,
                                              SegmentationServiceStatus::error}));
    ASSERT_EQ(recorder.init.size(), 2u);
    EXPECT_EQ(recorder.init[0].stage, InitializationStage::starting);
    EXPECT_EQ(recorder.init[0].message, QStringLiteral("Starting initialization..."));
    EXPECT_EQ(recorder.init[1].stage, InitializationStage::failed);
    EXPECT_EQ(recorder.init[1].message, QStringLiteral("Initialization failed"));
    EXPECT_EQ(recorder.init[1].errorCode, InitializationErrorCode::unknown);
    EXPECT_EQ(service->lastError(), GetParam().lastError);
    EXPECT_FALSE(service->isReady());

    // A request without id keeps none on the refusal path.
    const auto after = QCoro::waitFor(service->segment(SegmentationRequest{}));
    const auto &failure = std::get<SegmentationFailure>(after);
    EXPECT_FALSE(failure.requestId);
    EXPECT_EQ(failure.code, SegmentationErrorCode::serviceUnavailable);
    EXPECT_EQ(failure.message,
              QStringLiteral("Service not ready. Current status: SegmentationServiceStatus.error"));

    // Initialising again from error goes through initializing once more.
    EXPECT_FALSE(QCoro::waitFor(service->initialize()));
    EXPECT_EQ(recorder.statuses.size(), 4u);
    EXPECT_FALSE(QCoro::waitFor(service->cancel(QStringLiteral("unknown"))));

    QCoro::waitFor(service->dispose());
    EXPECT_EQ(recorder.statuses.back(), SegmentationServiceStatus::disposed);
    const auto count = recorder.statuses.size();
    EXPECT_FALSE(QCoro::waitFor(service->initialize()));
    EXPECT_EQ(recorder.statuses.size(), count);
    const auto disposed = QCoro::waitFor(service->segment(request));
    EXPECT_EQ(
        std::get<SegmentationFailure>(disposed).message,
        QStringLiteral("Service not ready. Current status: SegmentationServiceStatus.disposed"));
}

INSTANTIATE_TEST_SUITE_P(
    Families, AiSegmentationServices,
    ::testing::Values(
        ServiceCase{"sam2", [] { return std::make_unique<Sam2SegmentationService>(); },
                    QStringLiteral("Init error: ") + kEngineMessage},
        ServiceCase{"mobilesam", [] { return std::make_unique<MobileSamSegmentationService>(); },
                    kEngineMessage},
        ServiceCase{"efficientsam",
                    [] { return std::make_unique<EfficientSamSegmentationService>(); },
                    kEngineMessage}),
    [](const auto &info) { return std::string(info.param.name); });

// An engine that starts and loads, so the request path past the readiness check can be seen.
class StartingEngine final : public OnnxInferenceService
{
public:
    void initialize() override {}
    void loadModelFromUrl(const QString &url, const QString &cacheKey,
                          const ModelLoadProgress &progress) override
    {
        urls.push_back(url + QLatin1Char('|') + cacheKey);
        progress(0.505, 3 * 1024 * 1024 / 2, 3 * 1024 * 1024);
    }
    void dispose() override {}
    std::vector<QString> urls;
};

TEST(AiSegmentationRequests, ReadyServiceReportsProgressAndInferenceFailure)
{
    auto engine = std::make_unique<StartingEngine>();
    auto *raw = engine.get();
    MobileSamSegmentationService service(std::move(engine));
    Recorder recorder(service);
    std::vector<SegmentationProgress> progress;
    QObject::connect(&service, &SegmentationService::progressReported,
                     [&](const SegmentationProgress &p) { progress.push_back(p); });

    EXPECT_TRUE(QCoro::waitFor(service.initialize()));
    EXPECT_TRUE(service.isReady());
    EXPECT_EQ(
        raw->urls.front(),
        QStringLiteral(
            "/models/mobileSAM_onnx/mobile_sam_encoder.onnx|mobilesam/mobile_sam_encoder.onnx"));
    std::vector<QString> messages;
    for (const auto &p : recorder.init) {
        messages.push_back(p.message);
    }
    EXPECT_EQ(messages,
              (std::vector<QString>{"Starting initialization...", "Downloading encoder model...",
                                    "Downloading encoder... 50% (1.5/3.0 MB)", "Encoder loaded",
                                    "Downloading decoder model...",
                                    "Downloading decoder... 50% (1.5/3.0 MB)", "Decoder loaded",
                                    "Warming up model...", "Ready"}));
    EXPECT_TRUE(QCoro::waitFor(service.initialize()));

    const auto result = QCoro::waitFor(service.segment(SegmentationRequest{}));
    const auto &failure = std::get<SegmentationFailure>(result);
    EXPECT_EQ(failure.requestId, QStringLiteral("mobilesam-1"));
    EXPECT_EQ(failure.code, SegmentationErrorCode::unknown);
    EXPECT_EQ(failure.message, QStringLiteral("Inference failed: Unsupported operation: Image "
                                              "preprocessing for ONNX is not yet supported on "
                                              "this platform."));
    ASSERT_EQ(progress.size(), 1u);
    EXPECT_EQ(progress[0].stage, SegmentationStage::preparingImage);
    EXPECT_EQ(service.status(), SegmentationServiceStatus::ready);
    EXPECT_EQ(recorder.statuses.back(), SegmentationServiceStatus::ready);
}

TEST(AiSegmentationTypes, FriendlyErrorsAndFormatting)
{
    InitializationProgress p{InitializationStage::loadingModel, "x", "detail",
                             InitializationErrorCode::networkError};
    EXPECT_FALSE(p.userFriendlyError());
    p.stage = InitializationStage::failed;
    EXPECT_EQ(
        p.userFriendlyError(),
        QStringLiteral("Network error. Please check your internet connection and try again."));
    p.errorCode = std::nullopt;
    EXPECT_EQ(p.userFriendlyError(), QStringLiteral("detail"));
    p.detail = std::nullopt;
    EXPECT_EQ(p.userFriendlyError(), QStringLiteral("An unexpected error occurred."));

    EXPECT_EQ(Sam2SegmentationService::formatError("42"),
              QStringLiteral("Unknown error occurred (code: 42)"));
    EXPECT_TRUE(Sam2SegmentationService::formatError("TypeError: x").endsWith(": TypeError: x"));
    EXPECT_EQ(Sam2SegmentationService::formatError("plain"), QStringLiteral("plain"));

    SegmentationPrompt prompt{
        {{1, 2, SegmentationPointType::include}, {3, 4, SegmentationPointType::exclude}}, {}};
    EXPECT_EQ(prompt.includePoints().size(), 1u);
    EXPECT_EQ(prompt.excludePoints()[0].x, 3);
    EXPECT_TRUE(SegmentationPrompt::fromBoundingBox(QRectF(0, 0, 2, 2)).points.empty());
}

} // namespace
} // namespace kestrum::common
