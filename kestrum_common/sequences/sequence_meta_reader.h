#pragma once

#include "kestrum_common/sequences/sequence_meta.h"

#include <nlohmann/json_fwd.hpp>

#include <vector>

namespace kestrum::common {

// Reads the board's raw list of sequences of one dataset ("uid", "key", "status" per entry;
// frames, views and crop data default to none). An entry that cannot be read (not a map, a
// uid that is no UUID, a missing key, an unknown status) is left out and reported once; the
// others are kept. A list of another type is reported and gives nothing.
[[nodiscard]] std::vector<SequenceMetaWithDatasetInfo>
sequenceMetasFromKanbanList(const nlohmann::ordered_json &list, const QString &datasetName,
                            const DatasetId &datasetId);

} // namespace kestrum::common
