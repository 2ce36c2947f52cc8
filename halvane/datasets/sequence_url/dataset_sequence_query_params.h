#pragma once

#include "halvane/datasets/sequence_url/dataset_sequence_query_param.h"

#include <QList>
#include <QPair>
#include <QString>

#include <optional>

namespace halvane {

// The sequence page's parameter state: parameter -> text, in insertion order. Setting a
// parameter that is already present replaces its text in place.
class DatasetSequenceQueryParams
{
public:
    using Entry = QPair<DatasetSequenceQueryParam, QString>;

    DatasetSequenceQueryParams() = default;
    DatasetSequenceQueryParams(std::initializer_list<Entry> entries);

    void set(DatasetSequenceQueryParam param, const QString &value);
    void remove(DatasetSequenceQueryParam param);
    [[nodiscard]] std::optional<QString> value(DatasetSequenceQueryParam param) const;
    [[nodiscard]] bool contains(DatasetSequenceQueryParam param) const;
    [[nodiscard]] bool isEmpty() const { return m_entries.isEmpty(); }
    [[nodiscard]] const QList<Entry> &entries() const { return m_entries; }
    // "{key: value, ...}" with the parameters' names; used in failure reports.
    [[nodiscard]] QString toText() const;

    bool operator==(const DatasetSequenceQueryParams &) const = default;

private:
    QList<Entry> m_entries;
};

using UriQueryParameters = QList<QPair<QString, QString>>;

// Conversions between a URL query and the parameter state.
class DatasetSequenceQueryParamsExtension
{
public:
    // Keys are read in lower camel case (task_uid, task-uid, taskUid and TASK_UID all name
    // taskUid); unknown keys are dropped; of two keys for one parameter the later one wins.
    [[nodiscard]] static std::optional<DatasetSequenceQueryParams>
    fromUriQueryParameters(const std::optional<UriQueryParameters> &query);
    // Snake-case key -> text in the state's order; nothing for an empty state.
    [[nodiscard]] static std::optional<UriQueryParameters>
    asUriQueryParameters(const DatasetSequenceQueryParams &params);
};

} // namespace halvane
