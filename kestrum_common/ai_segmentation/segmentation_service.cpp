#include "kestrum_common/ai_segmentation/segmentation_service.h"

#include <QDebug>

#include <cmath>

namespace kestrum::common {

QString failureText(const std::exception &error)
{
    if (const auto *unsupported = dynamic_cast<const UnsupportedOperationError *>(&error)) {
        return unsupported->text();
    }
    return QString::fromUtf8(error.what());
}

SegmentationServiceEmbeddingMixin::SegmentationServiceEmbeddingMixin(
    SegmentationModelConfig config, std::unique_ptr<OnnxInferenceService> engine,
    std::unique_ptr<OnnxImagePreprocessor> preprocessor, QObject *parent)
    : SegmentationService(parent), m_config(std::move(config)),
      m_engine(engine ? std::move(engine) : std::make_unique<OnnxInferenceServiceImpl>()),
      m_preprocessor(preprocessor ? std::move(preprocessor)
                                  : std::make_unique<OnnxImagePreprocessorImpl>())
{}

void SegmentationServiceEmbeddingMixin::setStatus(SegmentationServiceStatus status)
{
    m_status = status;
    if (!m_streamsClosed) {
        Q_EMIT statusChanged(status);
    }
}

void SegmentationServiceEmbeddingMixin::reportInitProgress(InitializationStage stage,
                                                           const QString &message)
{
    if (!m_streamsClosed) {
        Q_EMIT initProgressReported(
            InitializationProgress{stage, message, std::nullopt, std::nullopt});
    }
}

void SegmentationServiceEmbeddingMixin::reportProgress(const QString &requestId, double fraction,
                                                       SegmentationStage stage)
{
    if (!m_streamsClosed) {
        Q_EMIT progressReported(SegmentationProgress{requestId, fraction, stage});
    }
}

void SegmentationServiceEmbeddingMixin::loadModel(const QString &fileName, const QString &which)
{
    const QString capital = which.left(1).toUpper() + which.mid(1);
    reportInitProgress(InitializationStage::downloadingModel,
                       QStringLiteral("Downloading %1 model...").arg(which));
    m_engine->loadModelFromUrl(
        m_config.modelBaseUrl + QLatin1Char('/') + fileName, m_config.cacheKeyFolder + fileName,
        [this, which](double fraction, qint64 received, qint64 total) {
            const auto mb = [](qint64 bytes) {
                return QString::number(bytes / 1024.0 / 1024.0, 'f', 1);
            };
            reportInitProgress(InitializationStage::downloadingModel,
                               QStringLiteral("Downloading %1... %2% (%3/%4 MB)")
                                   .arg(which)
                                   .arg(static_cast<int>(std::floor(fraction * 100.0)))
                                   .arg(mb(received), mb(total)));
        });
    reportInitProgress(InitializationStage::loadingModel, capital + QStringLiteral(" loaded"));
}

QCoro::Task<bool> SegmentationServiceEmbeddingMixin::initialize()
{
    if (m_status == SegmentationServiceStatus::disposed) {
        co_return false;
    }
    if (m_status == SegmentationServiceStatus::ready) {
        co_return true;
    }
    setStatus(SegmentationServiceStatus::initializing);
    reportInitProgress(InitializationStage::starting, QStringLiteral("Starting initialization..."));
    try {
        m_engine->initialize();
        // Model files come only through the engine; this build has no download path of its own.
        loadModel(m_config.encoderFileName, QStringLiteral("encoder"));
        loadModel(m_config.decoderFileName, QStringLiteral("decoder"));
        reportInitProgress(InitializationStage::warmingUp, QStringLiteral("Warming up model..."));
        reportInitProgress(InitializationStage::completed, QStringLiteral("Ready"));
        setStatus(SegmentationServiceStatus::ready);
        co_return true;
    } catch (const std::exception &error) {
        const InitializationProgress failed{
            InitializationStage::failed, QStringLiteral("Initialization failed"),
            initFailureDetail(failureText(error)), InitializationErrorCode::unknown};
        m_lastError = failed.userFriendlyError();
        if (!m_streamsClosed) {
            Q_EMIT initProgressReported(failed);
        }
        setStatus(SegmentationServiceStatus::error);
        co_return false;
    }
}

SegmentationResult SegmentationServiceEmbeddingMixin::runRequest(const QString &id,
                                                                 const SegmentationRequest &request)
{
    const auto cancelled = [&id]() -> SegmentationResult {
        return SegmentationFailure{
            id, QStringLiteral("Request cancelled"), SegmentationErrorCode::cancelled, {}};
    };
    try {
        reportProgress(id, 0.1, SegmentationStage::preparingImage);
        const PreprocessedImageData image =
            m_preprocessor->preprocessForMobileSam(request.imageSource.bytes, request.imageSize);
        if (!m_activeRequests.contains(id)) {
            return cancelled();
        }
        reportProgress(id, 0.2, SegmentationStage::computingEmbedding);
        Q_UNUSED(image);
        // Embedding and mask decoding need an inference runtime; none is present in this build.
        throw UnsupportedOperationError(
            QStringLiteral("ONNX inference is not yet supported on this platform."));
    } catch (const std::exception &error) {
        const QString text = failureText(error);
        qDebug().noquote() << m_config.inferenceFailurePrint + text;
        return SegmentationFailure{
            id, QStringLiteral("Inference failed: ") + text, SegmentationErrorCode::unknown, {}};
    }
}

QCoro::Task<SegmentationResult>
SegmentationServiceEmbeddingMixin::segment(SegmentationRequest request)
{
    if (m_status != SegmentationServiceStatus::ready &&
        m_status != SegmentationServiceStatus::processing) {
        co_return SegmentationFailure{request.requestId,
                                      QStringLiteral("Service not ready. Current status: ") +
                                          toString(m_status),
                                      SegmentationErrorCode::serviceUnavailable,
                                      {}};
    }
    const QString id =
        request.requestId.value_or(m_config.requestIdPrefix + QString::number(++m_requestCounter));
    m_activeRequests.insert(id);
    setStatus(SegmentationServiceStatus::processing);
    SegmentationResult result = runRequest(id, request);
    m_activeRequests.remove(id);
    if (m_activeRequests.isEmpty() && m_status == SegmentationServiceStatus::processing) {
        setStatus(SegmentationServiceStatus::ready);
    }
    co_return result;
}

QCoro::Task<bool> SegmentationServiceEmbeddingMixin::cancel(QString requestId)
{
    co_return m_activeRequests.remove(requestId);
}

QCoro::Task<> SegmentationServiceEmbeddingMixin::dispose()
{
    setStatus(SegmentationServiceStatus::disposed);
    m_engine->dispose();
    m_activeRequests.clear();
    m_streamsClosed = true;
    co_return;
}

} // namespace kestrum::common
