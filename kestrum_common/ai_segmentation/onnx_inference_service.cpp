#include "kestrum_common/ai_segmentation/onnx_inference_service.h"

namespace kestrum::common {

UnsupportedOperationError::UnsupportedOperationError(const QString &message)
    : std::runtime_error(message.toStdString()), m_message(message)
{}

void OnnxInferenceServiceImpl::initialize()
{
    throw UnsupportedOperationError(QStringLiteral(
        "ONNX inference is not yet supported on this platform. Currently only web is supported. "
        "Native platforms need an OnnxInferenceService implementation over a native ONNX "
        "runtime."));
}

void OnnxInferenceServiceImpl::loadModelFromUrl(const QString &, const QString &,
                                                const ModelLoadProgress &)
{
    throw UnsupportedOperationError(
        QStringLiteral("ONNX inference is not yet supported on this platform."));
}

PreprocessedImageData OnnxImagePreprocessorImpl::preprocessForMobileSam(const QByteArray &,
                                                                        const QSizeF &)
{
    throw UnsupportedOperationError(
        QStringLiteral("Image preprocessing for ONNX is not yet supported on this platform."));
}

} // namespace kestrum::common
