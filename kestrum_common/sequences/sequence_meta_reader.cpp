#include "kestrum_common/sequences/sequence_meta_reader.h"

#include "kestrum_common/annotations/uuid_parser.h"
#include "kestrum_telemetry/kestrum_telemetry_logger.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace kestrum::common {

namespace {

QString requireMetaText(const nlohmann::ordered_json &entry, const char *key)
{
    const auto found = entry.find(key);
    if (found == entry.end() || !found->is_string())
        throw std::invalid_argument(std::string("Sequence \"") + key + "\" is not text");
    return QString::fromStdString(found->get<std::string>());
}

SequenceMeta readEntry(const nlohmann::ordered_json &entry)
{
    if (!entry.is_object())
        throw std::invalid_argument("Sequence entry is not a map");
    SequenceMeta meta;
    const auto uid = uuid_parser::parseNullable(requireMetaText(entry, "uid").toStdString());
    if (!uid)
        throw std::invalid_argument("Sequence \"uid\" is missing");
    meta.uid = *uid;
    meta.key = requireMetaText(entry, "key");
    meta.status = sequenceStatusFromApiString(requireMetaText(entry, "status"));
    return meta;
}

} // namespace

std::vector<SequenceMetaWithDatasetInfo>
sequenceMetasFromKanbanList(const nlohmann::ordered_json &list, const QString &datasetName,
                            const DatasetId &datasetId)
{
    if (!list.is_array()) {
        telemetry::debugPrintAndCaptureException(
            QStringLiteral("Unable to read sequences: the list is not a list"));
        return {};
    }
    std::vector<SequenceMetaWithDatasetInfo> metas;
    metas.reserve(list.size());
    for (const auto &entry : list) {
        try {
            metas.push_back({readEntry(entry), datasetName, datasetId});
        } catch (const std::exception &error) {
            telemetry::debugPrintAndCaptureException(QStringLiteral("Unable to read sequence: ") +
                                                     QString::fromUtf8(error.what()));
        }
    }
    return metas;
}

} // namespace kestrum::common
