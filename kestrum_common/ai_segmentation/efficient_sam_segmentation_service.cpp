#include "kestrum_common/ai_segmentation/efficient_sam_segmentation_service.h"

#include <QDebug>

namespace kestrum::common {

EfficientSamSegmentationService::EfficientSamSegmentationService(
    std::unique_ptr<OnnxInferenceService> engine,
    std::unique_ptr<OnnxImagePreprocessor> preprocessor, QObject *parent)
    : SegmentationServiceEmbeddingMixin(
          SegmentationModelConfig{
              QStringLiteral("/models/EfficientSam-tiny"),
              QStringLiteral("efficient_sam_vitt_encoder.onnx"),
              QStringLiteral("efficient_sam_vitt_decoder.onnx"), QStringLiteral("efficientsam-v1"),
              QStringLiteral("efficientsam-"), QStringLiteral("efficientsam/"),
              QStringLiteral("efficientsam-"), QStringLiteral("EfficientSAM inference error: ")},
          std::move(engine), std::move(preprocessor), parent)
{}

QString EfficientSamSegmentationService::initFailureDetail(const QString &failureText)
{
    qDebug().noquote() << QStringLiteral("EfficientSAM initialization failed: ") + failureText;
    return failureText;
}

} // namespace kestrum::common
