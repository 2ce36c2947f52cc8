#pragma once

#include "kestrum_common/annotations/annotation.h"
#include "kestrum_common/records/small_records.h"

#include <QString>

#include <QCoroTask>

#include <cstdint>
#include <memory>
#include <vector>

namespace kestrum::api {
class Swagger;
struct DatasetItem;
} // namespace kestrum::api

namespace halvane::sequences {

// A dataset item with its annotations read from the export snippet.
struct RelatedDatasetItem
{
    std::shared_ptr<const kestrum::api::DatasetItem> item;
    std::vector<kestrum::common::AnnotationPtr> annotations;
};

// One page of a page-numbered item list and the total number of items.
struct RelatedDatasetItemsPage
{
    std::vector<RelatedDatasetItem> items;
    std::int64_t count = 0;
};

// The reads of a dataset's items that the sequence page uses for the image items related to a
// sequence. Service statuses outside 200-299 throw ApiHttpException.
class RelatedDatasetItemsRepository
{
public:
    explicit RelatedDatasetItemsRepository(kestrum::api::Swagger &swagger);

    // Page `page` (from 1) of the items related to the sequence and its frames, `limit` per
    // page.
    [[nodiscard]] QCoro::Task<RelatedDatasetItemsPage>
    getItemsPage(kestrum::common::DatasetId datasetId, int page, int limit, QString sequenceUid,
                 QString frames);
    [[nodiscard]] QCoro::Task<RelatedDatasetItem> getItemById(kestrum::common::DatasetId datasetId,
                                                              QString itemUid);

private:
    kestrum::api::Swagger &m_swagger;
};

} // namespace halvane::sequences
