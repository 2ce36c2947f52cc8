#pragma once

#include "kestrum_api/models/dataset.h"
#include "kestrum_common/records/small_records.h"
#include "kestrum_core/async/async_resource.h"
#include "kestrum_core/state/cubit.h"

#include <QCoroTask>

#include <functional>

namespace kestrum::api {
class Swagger;
}

namespace halvane {

struct DatasetState
{
    kestrum::core::AsyncResource<kestrum::api::Dataset> dataset;

    bool operator==(const DatasetState &) const = default;
};

// One dataset, read by its owner name and slug. A page makes it, asks for the dataset and
// closes it; a failed read keeps its error and may be asked again.
class DatasetBloc final : public kestrum::core::Cubit<DatasetState>
{
public:
    using Fetch = std::function<QCoro::Task<kestrum::api::Dataset>(kestrum::common::DatasetId)>;

    DatasetBloc(kestrum::common::DatasetId datasetId, Fetch fetch, QObject *parent = nullptr);

    // GET /datasets/{ownerName}/{slug}/ on the service.
    [[nodiscard]] static Fetch fetchFrom(kestrum::api::Swagger &swagger);

    [[nodiscard]] const kestrum::common::DatasetId &datasetId() const { return m_datasetId; }
    // Reads the dataset; nothing while a read runs. The value held stays during a new read.
    QCoro::Task<void> requestDataset();

private:
    kestrum::common::DatasetId m_datasetId;
    Fetch m_fetch;
};

} // namespace halvane
