#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace halvane {

// The median of the numbers (the input is not changed); nothing for an empty list.
[[nodiscard]] std::optional<double> medianValue(const std::vector<double> &values);

// The review status of an annotation, as far as an item's status cares.
enum class ItemAnnotationReviewStatus {
    accepted,
    pending,
    rejected,
    other,
};

// The summary status of a dataset item, in the order the item lists' status indicator
// (complete, pending, unattempted, none) follows.
enum class DatasetItemStatus {
    partiallyAccepted,
    pending,
    unattempted,
    none,
};

// "DatasetItemStatus." followed by the value name.
[[nodiscard]] QString datasetItemStatusText(DatasetItemStatus status);

// Any accepted annotation gives partiallyAccepted; otherwise the last annotation decides
// (pending or rejected: pending; anything else: unattempted); no annotations: none.
[[nodiscard]] DatasetItemStatus
getDatasetItemStatus(const std::vector<ItemAnnotationReviewStatus> &annotations);

// The first character in upper case, the rest in lower case; empty stays empty.
[[nodiscard]] QString toCapitalized(const QString &text);

// A text longer than maxLength becomes "..." and its last maxLength characters; a
// negative maximum counts as zero.
[[nodiscard]] QString truncateStart(const QString &text, int maxLength);

} // namespace halvane
