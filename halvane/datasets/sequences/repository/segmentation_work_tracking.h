#pragma once

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace halvane::sequences {

// The per-point label statistics written into every uploaded labels file.
struct WorkTrackingV1Metrics
{
    std::int64_t totalPoints = 0;
    std::int64_t annotatedPoints = 0;
    std::int64_t pendingPoints = 0;
    // Category as decimal text -> point count, ascending by category.
    std::vector<std::pair<QString, std::int64_t>> annotatedPointsPerLabel;
    std::optional<std::int64_t> instanceCount;
    // Category as decimal text -> distinct instances, categories in first-seen order.
    std::optional<std::vector<std::pair<QString, std::int64_t>>> instancesPerCategory;

    [[nodiscard]] nlohmann::ordered_json toJson() const;
    bool operator==(const WorkTrackingV1Metrics &) const = default;
};

struct WorkTrackingV1Batch
{
    QString uid;
    std::int64_t size = 0;
    [[nodiscard]] nlohmann::ordered_json toJson() const;
};

struct WorkTrackingV1BaseAnnotations
{
    QString s3BucketName;
    QString s3ObjectKey;
    [[nodiscard]] nlohmann::ordered_json toJson() const;
};

struct WorkTrackingV1NewAnnotationsDuration
{
    // Whole seconds.
    std::int64_t total = 0;
    // Milliseconds per file, rounded to two decimals.
    double perResult = 0;
    [[nodiscard]] nlohmann::ordered_json toJson() const;
};

struct WorkTrackingV1NewAnnotations
{
    QString s3BucketName;
    QString s3ObjectKey;
    QString annotatorUid;
    WorkTrackingV1NewAnnotationsDuration duration;
    // Microseconds since the epoch, with millisecond precision.
    std::int64_t startedTs = 0;
    std::int64_t submittedTs = 0;
    [[nodiscard]] nlohmann::ordered_json toJson() const;
};

// The work-tracking record embedded in every uploaded labels file.
struct WorkTrackingV1
{
    QString frameKey;
    QString sequenceUid;
    WorkTrackingV1Batch batch;
    WorkTrackingV1BaseAnnotations baseAnnotations;
    WorkTrackingV1NewAnnotations newAnnotations;
    WorkTrackingV1Metrics metrics;
    std::optional<QString> sessionUid;
    std::optional<QString> taskUid;

    [[nodiscard]] nlohmann::ordered_json toJson() const;
};

// Milliseconds since the epoch (floored) times 1000.
[[nodiscard]] std::int64_t workTrackingTimestamp(std::int64_t millisecondsSinceEpoch);
// duration x 1000 / batch size, rounded to two decimals.
[[nodiscard]] WorkTrackingV1NewAnnotationsDuration workTrackingDuration(std::int64_t seconds,
                                                                        std::int64_t batchSize);

using CategoryArray = std::vector<std::uint8_t>;
using InstanceIdArray = std::vector<std::uint16_t>;

// Without a base, a copy of the annotated categories. With one, annotated's value where it
// differs from the base and 0 elsewhere, or nothing when no point differs. A point changed to
// category 0 therefore reads as 0 like an unchanged point, though it counts as a change.
[[nodiscard]] std::optional<CategoryArray> calculateDiffCategories(const CategoryArray *base,
                                                                   const CategoryArray &annotated);

// Points (covered by both) whose category changed from non-zero to 0: the diff cannot carry
// them.
[[nodiscard]] std::int64_t countClearedCategories(const CategoryArray *base,
                                                  const CategoryArray &annotated);

// (category, count) ascending by category.
[[nodiscard]] std::vector<std::pair<std::uint8_t, std::int64_t>>
groupCategories(const CategoryArray &categories);

[[nodiscard]] WorkTrackingV1Metrics calculateMetrics(const CategoryArray &categories,
                                                     const InstanceIdArray *instanceIds);

} // namespace halvane::sequences
