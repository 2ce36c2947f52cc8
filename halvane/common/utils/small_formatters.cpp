#include "halvane/common/utils/small_formatters.h"

#include <algorithm>

namespace halvane {

std::optional<double> medianValue(const std::vector<double> &values)
{
    if (values.empty())
        return std::nullopt;
    std::vector<double> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t middle = sorted.size() / 2;
    if (sorted.size() % 2 == 1)
        return sorted[middle];
    return (sorted[middle - 1] + sorted[middle]) / 2.0;
}

DatasetItemStatus getDatasetItemStatus(const std::vector<ItemAnnotationReviewStatus> &annotations)
{
    DatasetItemStatus result = DatasetItemStatus::none;
    for (const ItemAnnotationReviewStatus status : annotations) {
        switch (status) {
        case ItemAnnotationReviewStatus::accepted:
            return DatasetItemStatus::partiallyAccepted;
        case ItemAnnotationReviewStatus::pending:
        case ItemAnnotationReviewStatus::rejected:
            result = DatasetItemStatus::pending;
            break;
        case ItemAnnotationReviewStatus::other:
            result = DatasetItemStatus::unattempted;
            break;
        }
    }
    return result;
}

QString toCapitalized(const QString &text)
{
    if (text.isEmpty())
        return text;
    return text.left(1).toUpper() + text.mid(1).toLower();
}

QString truncateStart(const QString &text, int maxLength)
{
    const int limit = std::max(0, maxLength);
    if (text.size() <= limit)
        return text;
    return QStringLiteral("...") + text.right(limit);
}

QString datasetItemStatusText(DatasetItemStatus status)
{
    switch (status) {
    case DatasetItemStatus::partiallyAccepted:
        return QStringLiteral("DatasetItemStatus.partiallyAccepted");
    case DatasetItemStatus::pending:
        return QStringLiteral("DatasetItemStatus.pending");
    case DatasetItemStatus::unattempted:
        return QStringLiteral("DatasetItemStatus.unattempted");
    case DatasetItemStatus::none:
        return QStringLiteral("DatasetItemStatus.none");
    }
    return {};
}

} // namespace halvane
