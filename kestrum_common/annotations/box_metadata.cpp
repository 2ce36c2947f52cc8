#include "kestrum_common/annotations/box_metadata.h"

#include "kestrum_common/annotations/double_parser.h"

#include <nlohmann/json.hpp>

namespace kestrum::common::box_metadata {

namespace {

const Classification *acceptedChild(const Box &box, QLatin1String object)
{
    for (const auto &child : box.fields().children) {
        if (!child || child->kind() != AnnotationKind::classification ||
            child->fields().status != AnnotationStatus::accepted)
            continue;
        const auto &classification = static_cast<const Classification &>(*child);
        if (classification.data().object.toLower() == object)
            return &classification;
    }
    return nullptr;
}

const nlohmann::ordered_json *metadataValue(const Box &box, const char *key)
{
    const auto &metadata = box.fields().metadata;
    if (!metadata)
        return nullptr;
    const auto &map = metadata->json();
    const auto found = map.find(key);
    return found == map.end() ? nullptr : &*found;
}

std::optional<double> number(const nlohmann::ordered_json *value)
{
    try {
        return double_parser::toDoubleTypeSafeNullable(value);
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

int rank(const Classification *classification, const std::vector<const char *> &classes)
{
    if (!classification)
        return -1;
    for (std::size_t i = 1; i < classes.size(); ++i) {
        if (classification->data().value == QLatin1String(classes[i]))
            return int(i) - 1;
    }
    return -1;
}

} // namespace

QString toString(IoUValidationStatus status)
{
    switch (status) {
    case IoUValidationStatus::failed:
        return QStringLiteral("IoUValidationStatus.failed");
    case IoUValidationStatus::passed:
        return QStringLiteral("IoUValidationStatus.passed");
    case IoUValidationStatus::excluded:
        break;
    }
    return QStringLiteral("IoUValidationStatus.excluded");
}

const Classification *occlusionClassification(const Box &box)
{
    return acceptedChild(box, QLatin1String("occlusion"));
}

const Classification *truncationClassification(const Box &box)
{
    return acceptedChild(box, QLatin1String("truncation"));
}

std::optional<DoubleRect> originalBox(const Box &box)
{
    const auto *original = metadataValue(box, "original_box");
    if (!original || !original->is_object())
        return std::nullopt;
    const auto field = [original](const char *key) {
        const auto found = original->find(key);
        return number(found == original->end() ? nullptr : &*found);
    };
    const auto left = field("left"), top = field("top"), width = field("width"),
               height = field("height");
    if (!left || !top || !width || !height)
        return std::nullopt;
    return DoubleRect{*left, *top, *left + *width, *top + *height};
}

bool refinementApplied(const Box &box)
{
    const auto isTrue = [](const nlohmann::ordered_json *value) {
        return value && value->is_boolean() && value->get<bool>();
    };
    return isTrue(metadataValue(box, "refinement_applied")) ||
           isTrue(metadataValue(box, "sam3_refinement_applied"));
}

std::optional<double> iou(const Box &box)
{
    return number(metadataValue(box, "iou"));
}

std::optional<double> minDistanceFromCamera(const Box &box)
{
    return number(metadataValue(box, "min_distance_from_camera"));
}

std::vector<IouBand> iouValidationThresholdPerCamera(const QString &camera,
                                                     const QString &configuredCamera)
{
    const bool configured = !configuredCamera.isEmpty() && camera == configuredCamera;
    const double configuredIou[] = {0.4, 0.35, 0.3, 0.25, 0.2};
    const double defaultIou[] = {0.45, 0.4, 0.35, 0.3, 0.25};
    const double edges[] = {10, 40, 80, 120, 160, 200};
    std::vector<IouBand> bands;
    for (int i = 0; i < 5; ++i)
        bands.push_back(
            {edges[i], edges[i + 1], i == 4, configured ? configuredIou[i] : defaultIou[i]});
    return bands;
}

std::optional<IoUValidationStatus> getIouValidationStatus(const Box &box, const QString &camera,
                                                          const QString &configuredCamera)
{
    // The first entry stands for "unclassified" (rank -1).
    static const std::vector<const char *> occlusion{"unclassified", "<20% (mostly visible)",
                                                     "20-60%", ">60% (mostly hidden)", "100%"};
    static const std::vector<const char *> truncation{"unclassified", "<20% cut off", "20-60%",
                                                      ">60% (mostly cut off)"};
    const int occlusionRank = rank(occlusionClassification(box), occlusion);
    const int truncationRank = rank(truncationClassification(box), truncation);
    if (occlusionRank == -1 || truncationRank == -1)
        return std::nullopt;
    const auto distance = minDistanceFromCamera(box);
    const auto value = iou(box);
    if (!distance || !value)
        return std::nullopt;
    if (occlusionRank > 1 || truncationRank > 0)
        return IoUValidationStatus::excluded;
    if (*distance < 10)
        return IoUValidationStatus::excluded;
    for (const IouBand &band : iouValidationThresholdPerCamera(camera, configuredCamera)) {
        if (*distance >= band.min &&
            (*distance < band.max || (band.inclusiveMax && *distance == band.max)))
            return *value >= band.iou ? IoUValidationStatus::passed : IoUValidationStatus::failed;
    }
    return std::nullopt;
}

} // namespace kestrum::common::box_metadata
