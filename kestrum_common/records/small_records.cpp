#include "kestrum_common/records/small_records.h"

#include "kestrum_common/annotations/model_errors.h"
#include "kestrum_api/models/dataset.h"

#include <QUrl>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

namespace kestrum::common {

std::optional<QString> getNextCursorFromNextUriString(const std::optional<QString> &next)
{
    if (!next || next->isEmpty())
        return std::nullopt;
    const QUrl url(*next, QUrl::StrictMode);
    if (!url.isValid())
        throw FormatException("Not a valid URI: " + next->toStdString());
    const QUrlQuery query(url);
    if (!query.hasQueryItem(QStringLiteral("cursor")))
        return std::nullopt;
    return query.queryItemValue(QStringLiteral("cursor"), QUrl::FullyDecoded);
}

QList<nlohmann::ordered_json> getArrayReturnEmptyOnNull(const nlohmann::ordered_json &map,
                                                        const char *key)
{
    QList<nlohmann::ordered_json> result;
    const auto it = map.find(key);
    if (it == map.end() || it->is_null())
        return result;
    if (!it->is_array())
        throw TypeError(std::string("\"") + key + "\" is not a list");
    for (const auto &element : *it) {
        if (!element.is_object())
            throw TypeError(std::string("An element of \"") + key + "\" is not a map");
        result.push_back(element);
    }
    return result;
}

QString decodeCuboidFileText(const QByteArray &bytes)
{
    return QString::fromUtf8(bytes);
}

DatasetId DatasetId::fromDataset(const api::Dataset &dataset)
{
    if (!dataset.ownerName)
        throw NullValueError("Dataset " + dataset.slug.toStdString() + " has no owner name");
    return DatasetId{*dataset.ownerName, dataset.slug};
}

DatasetId datasetId(const api::Dataset &dataset)
{
    return DatasetId::fromDataset(dataset);
}

} // namespace kestrum::common
