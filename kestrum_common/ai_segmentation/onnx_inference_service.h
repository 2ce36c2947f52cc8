#pragma once

#include <QByteArray>
#include <QSizeF>
#include <QString>

#include <functional>
#include <stdexcept>

namespace kestrum::common {

// A failure of an operation this platform does not offer; its text form is
// "Unsupported operation: " followed by the message.
class UnsupportedOperationError : public std::runtime_error
{
public:
    explicit UnsupportedOperationError(const QString &message);
    [[nodiscard]] const QString &message() const { return m_message; }
    [[nodiscard]] QString text() const
    {
        return QStringLiteral("Unsupported operation: ") + m_message;
    }

private:
    QString m_message;
};

using ModelLoadProgress = std::function<void(double fraction, qint64 received, qint64 total)>;

// Runs promptable segmentation models. This desktop build has no inference runtime.
class OnnxInferenceService
{
public:
    virtual ~OnnxInferenceService() = default;
    virtual void initialize() = 0;
    virtual void loadModelFromUrl(const QString &url, const QString &cacheKey,
                                  const ModelLoadProgress &progress) = 0;
    virtual void dispose() = 0;
};

// The platform's engine: refuses every operation but dispose.
class OnnxInferenceServiceImpl final : public OnnxInferenceService
{
public:
    void initialize() override;
    void loadModelFromUrl(const QString &url, const QString &cacheKey,
                          const ModelLoadProgress &progress) override;
    void dispose() override {}
};

struct PreprocessedImageData
{
    QByteArray tensor;
};

class OnnxImagePreprocessor
{
public:
    virtual ~OnnxImagePreprocessor() = default;
    virtual PreprocessedImageData preprocessForMobileSam(const QByteArray &imageBytes,
                                                         const QSizeF &size) = 0;
};

class OnnxImagePreprocessorImpl final : public OnnxImagePreprocessor
{
public:
    PreprocessedImageData preprocessForMobileSam(const QByteArray &imageBytes,
                                                 const QSizeF &size) override;
};

} // namespace kestrum::common
