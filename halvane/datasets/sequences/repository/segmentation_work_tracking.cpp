#include "halvane/datasets/sequences/repository/segmentation_work_tracking.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace halvane::sequences {

namespace {

using OrderedJson = nlohmann::ordered_json;

OrderedJson workTrackingText(const QString &text)
{
    return text.toStdString();
}

OrderedJson workTrackingOptionalText(const std::optional<QString> &text)
{
    return text ? OrderedJson(text->toStdString()) : OrderedJson(nullptr);
}

OrderedJson countsObject(const std::vector<std::pair<QString, std::int64_t>> &counts)
{
    OrderedJson object = OrderedJson::object();
    for (const auto &[key, count] : counts)
        object[key.toStdString()] = count;
    return object;
}

} // namespace

OrderedJson WorkTrackingV1Metrics::toJson() const
{
    OrderedJson json = OrderedJson::object();
    json["version"] = 1;
    json["total_points"] = totalPoints;
    json["annotated_points"] = annotatedPoints;
    json["pending_points"] = pendingPoints;
    json["annotated_points_per_label"] = countsObject(annotatedPointsPerLabel);
    if (instanceCount)
        json["instance_count"] = *instanceCount;
    if (instancesPerCategory)
        json["instances_per_category"] = countsObject(*instancesPerCategory);
    return json;
}

OrderedJson WorkTrackingV1Batch::toJson() const
{
    return {{"uid", workTrackingText(uid)}, {"size", size}};
}

OrderedJson WorkTrackingV1BaseAnnotations::toJson() const
{
    return {{"s3_bucket_name", workTrackingText(s3BucketName)},
            {"s3_object_key", workTrackingText(s3ObjectKey)},
            {"s3_object_version_id", nullptr}};
}

OrderedJson WorkTrackingV1NewAnnotationsDuration::toJson() const
{
    return {{"total", total}, {"per_result", perResult}, {"unit", "milliseconds"}};
}

OrderedJson WorkTrackingV1NewAnnotations::toJson() const
{
    return {{"s3_bucket_name", workTrackingText(s3BucketName)},
            {"s3_object_key", workTrackingText(s3ObjectKey)},
            {"annotator_uid", workTrackingText(annotatorUid)},
            {"duration", duration.toJson()},
            {"started_ts", startedTs},
            {"submitted_ts", submittedTs},
            {"result_uid", nullptr}};
}

OrderedJson WorkTrackingV1::toJson() const
{
    return {{"version", 1},
            {"frame_key", workTrackingText(frameKey)},
            {"sequence_uid", workTrackingText(sequenceUid)},
            {"batch", batch.toJson()},
            {"base_annotations", baseAnnotations.toJson()},
            {"new_annotations", newAnnotations.toJson()},
            {"metrics", metrics.toJson()},
            {"session_uid", workTrackingOptionalText(sessionUid)},
            {"task_uid", workTrackingOptionalText(taskUid)}};
}

std::int64_t workTrackingTimestamp(std::int64_t millisecondsSinceEpoch)
{
    return millisecondsSinceEpoch * 1000;
}

WorkTrackingV1NewAnnotationsDuration workTrackingDuration(std::int64_t seconds,
                                                          std::int64_t batchSize)
{
    WorkTrackingV1NewAnnotationsDuration duration;
    duration.total = seconds;
    const double perResult =
        batchSize > 0 ? static_cast<double>(seconds) * 1000.0 / static_cast<double>(batchSize)
                      : 0.0;
    duration.perResult = std::round(perResult * 100.0) / 100.0;
    return duration;
}

std::optional<CategoryArray> calculateDiffCategories(const CategoryArray *base,
                                                     const CategoryArray &annotated)
{
    if (!base)
        return annotated;
    CategoryArray result(annotated.size(), 0);
    const std::size_t covered = std::min(base->size(), annotated.size());
    const std::uint8_t *a = annotated.data();
    const std::uint8_t *b = base->data();
    std::uint8_t *out = result.data();
    // Eight points per step: a byte of the mask is 0xFF where the two bytes differ.
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
    constexpr std::uint64_t kHigh = 0x8080808080808080ULL;
    std::uint64_t differs = 0;
    std::size_t i = 0;
    for (; i + 8 <= covered; i += 8) {
        std::uint64_t left = 0;
        std::uint64_t right = 0;
        std::memcpy(&left, a + i, 8);
        std::memcpy(&right, b + i, 8);
        const std::uint64_t x = left ^ right;
        const std::uint64_t nonZero = (((x & kLow7) + kLow7) | x) & kHigh;
        const std::uint64_t mask = (nonZero >> 7) * 0xFF;
        const std::uint64_t kept = left & mask;
        std::memcpy(out + i, &kept, 8);
        differs |= mask;
    }
    for (; i < covered; ++i) {
        if (a[i] != b[i]) {
            out[i] = a[i];
            differs = 1;
        }
    }
    const bool changed = differs != 0;
    if (!changed)
        return std::nullopt;
    return result;
}

std::int64_t countClearedCategories(const CategoryArray *base, const CategoryArray &annotated)
{
    if (!base)
        return 0;
    const std::size_t covered = std::min(base->size(), annotated.size());
    std::int64_t cleared = 0;
    for (std::size_t i = 0; i < covered; ++i)
        cleared += (annotated[i] == 0 && (*base)[i] != 0) ? 1 : 0;
    return cleared;
}

std::vector<std::pair<std::uint8_t, std::int64_t>> groupCategories(const CategoryArray &categories)
{
    std::array<std::int64_t, 256> counts{};
    for (const std::uint8_t category : categories)
        ++counts[category];
    std::vector<std::pair<std::uint8_t, std::int64_t>> groups;
    for (std::size_t category = 0; category < counts.size(); ++category) {
        if (counts[category] > 0)
            groups.emplace_back(static_cast<std::uint8_t>(category), counts[category]);
    }
    return groups;
}

WorkTrackingV1Metrics calculateMetrics(const CategoryArray &categories,
                                       const InstanceIdArray *instanceIds)
{
    WorkTrackingV1Metrics metrics;
    const auto groups = groupCategories(categories);
    if (groups.empty())
        return metrics;
    metrics.totalPoints = static_cast<std::int64_t>(categories.size());
    metrics.pendingPoints = groups.front().first == 0 ? groups.front().second : 0;
    metrics.annotatedPoints = metrics.totalPoints - metrics.pendingPoints;
    for (const auto &[category, count] : groups)
        metrics.annotatedPointsPerLabel.emplace_back(QString::number(category), count);
    if (!instanceIds)
        return metrics;
    // One bit per (category, instance id) pair and per instance id: a single pass without
    // node-based sets (a frame has hundreds of thousands of points).
    constexpr std::size_t kInstanceIds = 65536;
    std::vector<std::uint64_t> pairSeen(256 * kInstanceIds / 64, 0);
    std::vector<std::uint64_t> idSeen(kInstanceIds / 64, 0);
    std::array<std::int64_t, 256> perCategory{};
    std::vector<std::uint8_t> categoryOrder;
    std::int64_t distinct = 0;
    const std::size_t covered = std::min(categories.size(), instanceIds->size());
    for (std::size_t i = 0; i < covered; ++i) {
        const std::uint16_t id = (*instanceIds)[i];
        if (id == 0)
            continue;
        const std::uint8_t category = categories[i];
        const std::uint64_t idBit = std::uint64_t{1} << (id % 64);
        if (!(idSeen[id / 64] & idBit)) {
            idSeen[id / 64] |= idBit;
            ++distinct;
        }
        const std::size_t pair = std::size_t{category} * kInstanceIds + id;
        const std::uint64_t pairBit = std::uint64_t{1} << (pair % 64);
        if (!(pairSeen[pair / 64] & pairBit)) {
            pairSeen[pair / 64] |= pairBit;
            if (perCategory[category]++ == 0)
                categoryOrder.push_back(category);
        }
    }
    metrics.instanceCount = distinct;
    std::vector<std::pair<QString, std::int64_t>> perCategoryCounts;
    for (const std::uint8_t category : categoryOrder)
        perCategoryCounts.emplace_back(QString::number(category), perCategory[category]);
    metrics.instancesPerCategory = std::move(perCategoryCounts);
    return metrics;
}

} // namespace halvane::sequences
