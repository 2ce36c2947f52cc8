#pragma once

#include "kestrum_common/ai_segmentation/onnx_inference_service.h"
#include "kestrum_common/ai_segmentation/segmentation_types.h"

#include <QObject>
#include <QSet>

#include <QCoroTask>

#include <memory>

namespace kestrum::common {

// Turns a prompt on an image into an object mask with a promptable segmentation model.
// Signals are the service's broadcast streams; late listeners miss earlier events, and nothing is
// published after dispose() closed them.
class SegmentationService : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual QCoro::Task<bool> initialize() = 0;
    // Never fails: errors come back as a SegmentationFailure.
    virtual QCoro::Task<SegmentationResult> segment(SegmentationRequest request) = 0;
    virtual QCoro::Task<bool> cancel(QString requestId) = 0;
    virtual QCoro::Task<> dispose() = 0;

    [[nodiscard]] virtual SegmentationServiceStatus status() const = 0;
    [[nodiscard]] bool isReady() const { return status() == SegmentationServiceStatus::ready; }
    [[nodiscard]] virtual std::optional<QString> lastError() const = 0;

Q_SIGNALS:
    void statusChanged(kestrum::common::SegmentationServiceStatus status);
    void progressReported(const kestrum::common::SegmentationProgress &progress);
    void initProgressReported(const kestrum::common::InitializationProgress &progress);
};

// The fixed settings of one model family.
struct SegmentationModelConfig
{
    QString modelBaseUrl;
    QString encoderFileName;
    QString decoderFileName;
    QString versionName;
    QString versionPrefix;
    QString cacheKeyFolder;
    QString requestIdPrefix;
    QString inferenceFailurePrint;
};

// The shared life cycle of the services: initialisation through the inference engine, requests
// with progress and cooperative cancellation, and release.
class SegmentationServiceEmbeddingMixin : public SegmentationService
{
    Q_OBJECT

public:
    QCoro::Task<bool> initialize() override;
    QCoro::Task<SegmentationResult> segment(SegmentationRequest request) override;
    QCoro::Task<bool> cancel(QString requestId) override;
    QCoro::Task<> dispose() override;

    [[nodiscard]] SegmentationServiceStatus status() const override { return m_status; }
    [[nodiscard]] std::optional<QString> lastError() const override { return m_lastError; }
    [[nodiscard]] const SegmentationModelConfig &config() const { return m_config; }

protected:
    SegmentationServiceEmbeddingMixin(SegmentationModelConfig config,
                                      std::unique_ptr<OnnxInferenceService> engine,
                                      std::unique_ptr<OnnxImagePreprocessor> preprocessor,
                                      QObject *parent);

    // The detail text of a failed initialisation (and any print the family makes).
    [[nodiscard]] virtual QString initFailureDetail(const QString &failureText) = 0;

private:
    void setStatus(SegmentationServiceStatus status);
    void reportInitProgress(InitializationStage stage, const QString &message);
    void reportProgress(const QString &requestId, double fraction, SegmentationStage stage);
    void loadModel(const QString &fileName, const QString &which);
    SegmentationResult runRequest(const QString &id, const SegmentationRequest &request);

    SegmentationModelConfig m_config;
    std::unique_ptr<OnnxInferenceService> m_engine;
    std::unique_ptr<OnnxImagePreprocessor> m_preprocessor;
    SegmentationServiceStatus m_status = SegmentationServiceStatus::uninitialized;
    std::optional<QString> m_lastError;
    QSet<QString> m_activeRequests;
    int m_requestCounter = 0;
    bool m_streamsClosed = false;
};

// The text of a failure for messages: the unsupported-operation form or the exception's text.
[[nodiscard]] QString failureText(const std::exception &error);

} // namespace kestrum::common
