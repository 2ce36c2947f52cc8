#include "kestrum_common/ai_segmentation/mobile_sam_segmentation_service.h"

namespace kestrum::common {

MobileSamSegmentationService::MobileSamSegmentationService(
    std::unique_ptr<OnnxInferenceService> engine,
    std::unique_ptr<OnnxImagePreprocessor> preprocessor, QObject *parent)
    : SegmentationServiceEmbeddingMixin(
          SegmentationModelConfig{
              QStringLiteral("/models/mobileSAM_onnx"), QStringLiteral("mobile_sam_encoder.onnx"),
              QStringLiteral("mobile_sam_decoder_multi.onnx"), QStringLiteral("mobilesam-v1"),
              QStringLiteral("mobilesam-"), QStringLiteral("mobilesam/"),
              QStringLiteral("mobilesam-"), QStringLiteral("MobileSAM inference error: ")},
          std::move(engine), std::move(preprocessor), parent)
{}

} // namespace kestrum::common
