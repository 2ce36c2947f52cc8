#pragma once

#include "kestrum_api/models/dataset.h"
#include "kestrum_api/models/slice.h"

#include "kestrum_core/state/cubit.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace halvane {

// What the export control of a dataset or slice page exports (records compared by value).
struct ToolbarExportButtonState
{
    std::optional<kestrum::api::Dataset> dataset;
    std::optional<kestrum::api::Slice> slice;
    std::optional<QString> projectId;

    [[nodiscard]] bool hasExportSource() const { return dataset.has_value() || slice.has_value(); }
    // The id lists the export form is opened with: the dataset's uid, the slice's uid and the
    // project id, each list empty when its value (or its uid) is absent.
    [[nodiscard]] QStringList datasetUids() const;
    [[nodiscard]] QStringList sliceUids() const;
    [[nodiscard]] QStringList projectIds() const;
    bool operator==(const ToolbarExportButtonState &) const = default;
};

// Holds the export source of a page. Learning the dataset or the slice replaces the whole
// state: the other fields, including a project id given at creation, become absent.
class ToolbarExportButtonCubit final : public kestrum::core::Cubit<ToolbarExportButtonState>
{
public:
    using State = ToolbarExportButtonState;

    explicit ToolbarExportButtonCubit(State initial = {}, QObject *parent = nullptr)
        : Cubit(std::move(initial), parent)
    {}

    void onDatasetObtained(kestrum::api::Dataset dataset)
    {
        emit(State{std::move(dataset), std::nullopt, std::nullopt});
    }
    void onSliceObtained(kestrum::api::Slice slice)
    {
        emit(State{std::nullopt, std::move(slice), std::nullopt});
    }
};

} // namespace halvane
