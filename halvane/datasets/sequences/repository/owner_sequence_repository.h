#pragma once

#include "kestrum_common/sequences/sequence_meta.h"

#include <QString>

#include <QCoroTask>

#include <vector>

namespace kestrum::api {
class Swagger;
} // namespace kestrum::api

namespace halvane::sequences {

// All sequences of an owner's datasets, for the sequence board.
class OwnerSequenceRepository
{
public:
    explicit OwnerSequenceRepository(kestrum::api::Swagger &swagger);

    // Statuses outside 200-299 throw ApiHttpException; an entry with a missing or mistyped key
    // throws (the whole list fails).
    [[nodiscard]] QCoro::Task<std::vector<kestrum::common::SequenceMetaWithDatasetInfo>>
    listAllSequencesForKanban(QString ownerName);

private:
    kestrum::api::Swagger &m_swagger;
};

} // namespace halvane::sequences
