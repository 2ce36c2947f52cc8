#pragma once

#include "kestrum_core/state/cubit.h"

#include <QString>

#include <optional>

namespace halvane {

// What the export control of a dataset or slice page exports. Dataset and Slice are the
// API records of the page (compared by value).
template <typename Dataset, typename Slice> struct ToolbarExportButtonState
{
    std::optional<Dataset> dataset;
    std::optional<Slice> slice;
    std::optional<QString> projectId;

    [[nodiscard]] bool hasExportSource() const { return dataset.has_value() || slice.has_value(); }
    bool operator==(const ToolbarExportButtonState &) const = default;
};

// Holds the export source of a page. Learning the dataset or the slice replaces the whole
// state: the other fields, including a project id given at creation, become absent.
template <typename Dataset, typename Slice>
class ToolbarExportButtonCubit final
    : public kestrum::core::Cubit<ToolbarExportButtonState<Dataset, Slice>>
{
public:
    using State = ToolbarExportButtonState<Dataset, Slice>;

    explicit ToolbarExportButtonCubit(State initial = {}, QObject *parent = nullptr)
        : kestrum::core::Cubit<State>(std::move(initial), parent)
    {}

    void onDatasetObtained(Dataset dataset)
    {
        this->emit(State{std::move(dataset), std::nullopt, std::nullopt});
    }
    void onSliceObtained(Slice slice)
    {
        this->emit(State{std::nullopt, std::move(slice), std::nullopt});
    }
};

} // namespace halvane
