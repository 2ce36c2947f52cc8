#include "kestrum_common/ai_segmentation/segmentation_types.h"

namespace kestrum::common {

QString toString(SegmentationServiceStatus status)
{
    const char *name = "uninitialized";
    switch (status) {
    case SegmentationServiceStatus::uninitialized:
        name = "uninitialized";
        break;
    case SegmentationServiceStatus::initializing:
        name = "initializing";
        break;
    case SegmentationServiceStatus::ready:
        name = "ready";
        break;
    case SegmentationServiceStatus::processing:
        name = "processing";
        break;
    case SegmentationServiceStatus::error:
        name = "error";
        break;
    case SegmentationServiceStatus::disposed:
        name = "disposed";
        break;
    }
    return QStringLiteral("SegmentationServiceStatus.") + QLatin1String(name);
}

namespace {

std::vector<SegmentationPoint> pointsOf(const std::vector<SegmentationPoint> &points,
                                        SegmentationPointType type)
{
    std::vector<SegmentationPoint> out;
    for (const auto &p : points) {
        if (p.type == type) {
            out.push_back(p);
        }
    }
    return out;
}

} // namespace

std::vector<SegmentationPoint> SegmentationPrompt::includePoints() const
{
    return pointsOf(points, SegmentationPointType::include);
}

std::vector<SegmentationPoint> SegmentationPrompt::excludePoints() const
{
    return pointsOf(points, SegmentationPointType::exclude);
}

std::optional<QString> InitializationProgress::userFriendlyError() const
{
    if (stage != InitializationStage::failed) {
        return std::nullopt;
    }
    switch (errorCode.value_or(InitializationErrorCode::unknown)) {
    case InitializationErrorCode::networkError:
        return QStringLiteral(
            "Network error. Please check your internet connection and try again.");
    case InitializationErrorCode::modelNotFound:
        return QStringLiteral("Model files not found. Please contact support.");
    case InitializationErrorCode::unauthorized:
        return QStringLiteral("Access denied. Model files could not be loaded.");
    case InitializationErrorCode::serverError:
        return QStringLiteral("Server error. Please try again later.");
    case InitializationErrorCode::invalidModel:
        return QStringLiteral("Model files are corrupted or invalid.");
    case InitializationErrorCode::unsupportedPlatform:
        return QStringLiteral("This feature is not supported on your device.");
    case InitializationErrorCode::unknown:
        break;
    }
    return detail.value_or(QStringLiteral("An unexpected error occurred."));
}

} // namespace kestrum::common
