#pragma once

#include "halvane/datasets/sequence_url/dataset_sequence_detail_page_mode.h"

#include "kestrum_core/state/cubit.h"

namespace halvane::sequences {

struct SequenceDetailsPageModeCubitState
{
    // The mode the page was opened in; never changes.
    DatasetSequenceDetailPageMode initialMode = DatasetSequenceDetailPageMode::viewer;
    DatasetSequenceDetailPageMode currentMode = DatasetSequenceDetailPageMode::viewer;

    bool operator==(const SequenceDetailsPageModeCubitState &) const = default;
};

// The viewer or editor mode of a sequence page.
class SequenceDetailsPageModeCubit final
    : public kestrum::core::Cubit<SequenceDetailsPageModeCubitState>
{
public:
    explicit SequenceDetailsPageModeCubit(DatasetSequenceDetailPageMode mode,
                                          QObject *parent = nullptr)
        : Cubit(SequenceDetailsPageModeCubitState{mode, mode}, parent)
    {}

    void changeMode(DatasetSequenceDetailPageMode mode)
    {
        emit(SequenceDetailsPageModeCubitState{state().initialMode, mode});
    }
};

} // namespace halvane::sequences
