#pragma once

#include "kestrum_common/ai_segmentation/segmentation_service.h"

namespace kestrum::common {

class EfficientSamSegmentationService final : public SegmentationServiceEmbeddingMixin
{
    Q_OBJECT

public:
    explicit EfficientSamSegmentationService(
        std::unique_ptr<OnnxInferenceService> engine = nullptr,
        std::unique_ptr<OnnxImagePreprocessor> preprocessor = nullptr, QObject *parent = nullptr);

protected:
    QString initFailureDetail(const QString &failureText) override;
};

} // namespace kestrum::common
