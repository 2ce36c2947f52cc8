#pragma once

#include "kestrum_common/records/small_records.h"

#include <QString>
#include <QUuid>

#include <QCoroTask>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <variant>
#include <vector>

namespace kestrum::api {
class Swagger;
struct DatasetObjectEdition;
enum class DatasetObjectEditionOrigin : std::uint8_t;
} // namespace kestrum::api

namespace kestrum::common {

namespace pointcloud {
class PointCloudCuboid;
} // namespace pointcloud

using DatasetOrSliceId = std::variant<DatasetId, SliceId>;

// An operation the service offers for datasets only was asked for a slice.
class NotSupportedYetError final : public std::logic_error
{
public:
    NotSupportedYetError() : std::logic_error("Not supported yet") {}
};

// A cuboid to create or replace, with where it lives and how it came to be.
struct CuboidUpsertEdition
{
    QString datasetItemUid;
    std::shared_ptr<const pointcloud::PointCloudCuboid> cuboid;
    api::DatasetObjectEditionOrigin origin;
    // The cuboid before the change; none for a new one.
    std::shared_ptr<const pointcloud::PointCloudCuboid> originalSnapshot;
    bool frameClassificationChanged = false;
};

// A cuboid to delete.
struct CuboidDeleteEdition
{
    QString datasetItemUid;
    QUuid objectUuid;
};

// The bulk edition of a dataset's annotation objects. Statuses outside 200-299 throw
// ApiHttpException.
class DatasetBulkEditionRepository
{
public:
    explicit DatasetBulkEditionRepository(api::Swagger &swagger);

    // Throws NotSupportedYetError for a slice, before any request.
    [[nodiscard]] QCoro::Task<std::vector<api::DatasetObjectEdition>>
    bulkEditDatasetAnnotations(std::vector<api::DatasetObjectEdition> editions,
                               DatasetOrSliceId datasetOrSliceId);

    // Sends the prepared editions, then one upsert per cuboid, then one delete per deletion.
    [[nodiscard]] QCoro::Task<std::vector<api::DatasetObjectEdition>>
    bulkEditCuboidAnnotations(DatasetId datasetId, std::vector<CuboidDeleteEdition> deleted,
                              std::vector<CuboidUpsertEdition> upserted,
                              std::vector<api::DatasetObjectEdition> prepared);

private:
    api::Swagger &m_swagger;
};

} // namespace kestrum::common
