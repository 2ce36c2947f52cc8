#pragma once

#include <QByteArray>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <map>
#include <optional>
#include <variant>
#include <vector>

namespace kestrum::common {

enum class SegmentationServiceStatus {
    uninitialized,
    initializing,
    ready,
    processing,
    error,
    disposed
};
[[nodiscard]] QString toString(SegmentationServiceStatus status);

enum class SegmentationPointType { include, exclude };
enum class SegmentationMaskFormat { rle };
enum class SegmentationErrorCode { cancelled, serviceUnavailable, unknown };
enum class SegmentationStage { preparingImage, computingEmbedding, generatingMask };
enum class InitializationStage {
    starting,
    downloadingModel,
    loadingModel,
    warmingUp,
    completed,
    failed
};
enum class InitializationErrorCode {
    networkError,
    modelNotFound,
    unauthorized,
    serverError,
    invalidModel,
    unsupportedPlatform,
    unknown
};

struct SegmentationPoint
{
    double x = 0.0;
    double y = 0.0;
    SegmentationPointType type = SegmentationPointType::include;
    bool operator==(const SegmentationPoint &) const = default;
};

struct SegmentationPrompt
{
    std::vector<SegmentationPoint> points;
    std::optional<QRectF> boundingBox;

    [[nodiscard]] static SegmentationPrompt fromBoundingBox(const QRectF &box) { return {{}, box}; }
    [[nodiscard]] std::vector<SegmentationPoint> includePoints() const;
    [[nodiscard]] std::vector<SegmentationPoint> excludePoints() const;
    bool operator==(const SegmentationPrompt &) const = default;
};

struct SegmentationOptions
{
    bool flag = true;
    std::optional<double> value;
    double number = 0.0;
    SegmentationMaskFormat maskFormat = SegmentationMaskFormat::rle;
};

// The encoded image bytes of a request (PNG from the editor).
struct ImageSourceData
{
    QByteArray bytes;
    bool operator==(const ImageSourceData &) const = default;
};

struct SegmentationRequest
{
    std::optional<QString> requestId;
    ImageSourceData imageSource;
    QSizeF imageSize;
    SegmentationPrompt prompt;
    SegmentationOptions options; // not compared; the services do not read it

    bool operator==(const SegmentationRequest &o) const
    {
        return requestId == o.requestId && imageSource == o.imageSource &&
               imageSize == o.imageSize && prompt == o.prompt;
    }
};

struct SegmentationSuccess
{
    QString requestId;
};

struct SegmentationFailure
{
    std::optional<QString> requestId;
    QString message;
    SegmentationErrorCode code = SegmentationErrorCode::unknown;
    std::map<QString, QString> details;

    bool operator==(const SegmentationFailure &o) const
    {
        return requestId == o.requestId && message == o.message && code == o.code;
    }
};

using SegmentationResult = std::variant<SegmentationSuccess, SegmentationFailure>;

template <typename OnSuccess, typename OnFailure>
auto when(const SegmentationResult &result, OnSuccess onSuccess, OnFailure onFailure)
{
    if (const auto *success = std::get_if<SegmentationSuccess>(&result)) {
        return onSuccess(*success);
    }
    return onFailure(std::get<SegmentationFailure>(result));
}

struct SegmentationProgress
{
    QString requestId;
    double fraction = 0.0;
    SegmentationStage stage = SegmentationStage::preparingImage;
};

struct InitializationProgress
{
    InitializationStage stage = InitializationStage::starting;
    QString message;
    std::optional<QString> detail;
    std::optional<InitializationErrorCode> errorCode;

    // A text for the user, only for the failed stage.
    [[nodiscard]] std::optional<QString> userFriendlyError() const;
};

} // namespace kestrum::common
