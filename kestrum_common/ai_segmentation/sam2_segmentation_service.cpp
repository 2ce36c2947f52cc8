#include "kestrum_common/ai_segmentation/sam2_segmentation_service.h"

#include <QDebug>
#include <QRegularExpression>

namespace kestrum::common {

Sam2SegmentationService::Sam2SegmentationService(
    Sam2ModelFiles files, std::unique_ptr<OnnxInferenceService> engine,
    std::unique_ptr<OnnxImagePreprocessor> preprocessor, QObject *parent)
    : SegmentationServiceEmbeddingMixin(
          SegmentationModelConfig{files.modelBaseUrl, files.encoderFileName, files.decoderFileName,
                                  QStringLiteral("sam2-tiny-v1"), QStringLiteral("sam2-"),
                                  QStringLiteral("sam2/"), QStringLiteral("sam2-"),
                                  QStringLiteral("SAM2 inference error: ")},
          std::move(engine), std::move(preprocessor), parent)
{}

QString Sam2SegmentationService::formatError(const QString &text)
{
    static const QRegularExpression digits(QStringLiteral("^\\d+$"));
    if (digits.match(text).hasMatch()) {
        return QStringLiteral("Unknown error occurred (code: ") + text + QStringLiteral(")");
    }
    if (text.contains(QLatin1String("TypeError")) ||
        text.contains(QLatin1String("ReferenceError"))) {
        return QStringLiteral("Inference runtime error: ") + text;
    }
    return text;
}

QString Sam2SegmentationService::initFailureDetail(const QString &failureText)
{
    const QString detail = QStringLiteral("Init error: ") + formatError(failureText);
    qDebug().noquote() << QStringLiteral("SAM2 initialization failed: ") + detail;
    return detail;
}

} // namespace kestrum::common
