#include "halvane/datasets/sequence_url/dataset_sequence_query_params.h"

#include <QStringList>

namespace halvane {

DatasetSequenceQueryParams::DatasetSequenceQueryParams(std::initializer_list<Entry> entries)
{
    for (const auto &entry : entries)
        set(entry.first, entry.second);
}

void DatasetSequenceQueryParams::set(DatasetSequenceQueryParam param, const QString &value)
{
    for (auto &entry : m_entries) {
        if (entry.first == param) {
            entry.second = value;
            return;
        }
    }
    m_entries.append({param, value});
}

void DatasetSequenceQueryParams::remove(DatasetSequenceQueryParam param)
{
    m_entries.removeIf([param](const Entry &entry) { return entry.first == param; });
}

std::optional<QString> DatasetSequenceQueryParams::value(DatasetSequenceQueryParam param) const
{
    for (const auto &entry : m_entries) {
        if (entry.first == param)
            return entry.second;
    }
    return std::nullopt;
}

bool DatasetSequenceQueryParams::contains(DatasetSequenceQueryParam param) const
{
    return value(param).has_value();
}

QString DatasetSequenceQueryParams::toText() const
{
    QStringList parts;
    for (const auto &entry : m_entries)
        parts << datasetSequenceQueryParamName(entry.first) + QStringLiteral(": ") + entry.second;
    return QLatin1Char('{') + parts.join(QStringLiteral(", ")) + QLatin1Char('}');
}

std::optional<DatasetSequenceQueryParams>
DatasetSequenceQueryParamsExtension::fromUriQueryParameters(
    const std::optional<UriQueryParameters> &query)
{
    if (!query)
        return std::nullopt;
    DatasetSequenceQueryParams params;
    for (const auto &[key, value] : *query) {
        if (const auto param = datasetSequenceQueryParamFromName(queryKeyToCamelCase(key)))
            params.set(*param, value);
    }
    return params;
}

std::optional<UriQueryParameters>
DatasetSequenceQueryParamsExtension::asUriQueryParameters(const DatasetSequenceQueryParams &params)
{
    if (params.isEmpty())
        return std::nullopt;
    UriQueryParameters query;
    query.reserve(params.entries().size());
    for (const auto &[param, value] : params.entries())
        query.append({datasetSequenceQueryParamKey(param), value});
    return query;
}

} // namespace halvane
