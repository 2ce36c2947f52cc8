#pragma once

#include "kestrum_common/ai_segmentation/segmentation_service.h"

namespace kestrum::common {

class MobileSamSegmentationService final : public SegmentationServiceEmbeddingMixin
{
    Q_OBJECT

public:
    explicit MobileSamSegmentationService(
        std::unique_ptr<OnnxInferenceService> engine = nullptr,
        std::unique_ptr<OnnxImagePreprocessor> preprocessor = nullptr, QObject *parent = nullptr);

protected:
    QString initFailureDetail(const QString &failureText) override { return failureText; }
};

} // namespace kestrum::common
