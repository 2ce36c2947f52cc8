#include "halvane/datasets/dataset_bloc.h"

#include "kestrum_api/extensions/api_response_handler.h"
#include "kestrum_api/operations/dataset_operations.h"
#include "kestrum_api/operations/operation_call.h"
#include "kestrum_telemetry/kestrum_telemetry_logger.h"

#include <QPointer>

#include <stdexcept>

namespace halvane {

DatasetBloc::DatasetBloc(kestrum::common::DatasetId datasetId, Fetch fetch, QObject *parent)
    : Cubit(DatasetState{}, parent), m_datasetId(std::move(datasetId)), m_fetch(std::move(fetch))
{}

DatasetBloc::Fetch DatasetBloc::fetchFrom(kestrum::api::Swagger &swagger)
{
    return [&swagger](kestrum::common::DatasetId id) -> QCoro::Task<kestrum::api::Dataset> {
        auto call =
            kestrum::api::callOperation(swagger, kestrum::api::operations::datasetsOwnerNameSlugGet,
                                        kestrum::api::PathArgs{id.ownerName, id.slug});
        const auto response = co_await std::move(call);
        const auto body = kestrum::api::ApiResponseHandler::successBody(response);
        if (!body)
            throw std::runtime_error("The dataset answer has no body");
        co_return *body;
    };
}

QCoro::Task<void> DatasetBloc::requestDataset()
{
    if (state().dataset.inProgress || !m_fetch)
        co_return;
    QPointer<DatasetBloc> self(this);
    emit(DatasetState{state().dataset.copyWith(
        std::nullopt, kestrum::core::Nullable<std::exception_ptr>{}, true)});
    try {
        auto fetching = m_fetch(m_datasetId);
        kestrum::api::Dataset dataset = co_await std::move(fetching);
        if (!self || isClosed())
            co_return;
        emit(DatasetState{
            kestrum::core::AsyncResource<kestrum::api::Dataset>::value(std::move(dataset))});
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        if (!self || isClosed())
            co_return;
        kestrum::telemetry::debugPrintException(error);
        emit(DatasetState{state().dataset.copyWith(
            std::nullopt, kestrum::core::Nullable<std::exception_ptr>{error}, false)});
    }
}

} // namespace halvane
