#pragma once

#include "kestrum_common/ai_segmentation/segmentation_service.h"

namespace kestrum::common {

// Model files of the SAM2 family (the registry also builds a large variant).
struct Sam2ModelFiles
{
    QString modelBaseUrl = QStringLiteral("/models/SAM2_tiny_onnx");
    QString encoderFileName = QStringLiteral("sam2_hiera_tiny_encoder.with_runtime_opt.ort");
    QString decoderFileName = QStringLiteral("sam2_hiera_tiny_decoder.onnx");
};

class Sam2SegmentationService final : public SegmentationServiceEmbeddingMixin
{
    Q_OBJECT

public:
    explicit Sam2SegmentationService(Sam2ModelFiles files = {},
                                     std::unique_ptr<OnnxInferenceService> engine = nullptr,
                                     std::unique_ptr<OnnxImagePreprocessor> preprocessor = nullptr,
                                     QObject *parent = nullptr);

    // Runtime failures as readable texts: bare numeric codes and script-engine errors get a label.
    [[nodiscard]] static QString formatError(const QString &failureText);

protected:
    QString initFailureDetail(const QString &failureText) override;
};

} // namespace kestrum::common
