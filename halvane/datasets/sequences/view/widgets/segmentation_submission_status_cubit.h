#pragma once

#include "kestrum_core/state/cubit.h"

namespace halvane::sequences {

struct SegmentationSubmissionStatusState
{
    bool submitting = false;
    bool operator==(const SegmentationSubmissionStatusState &) const = default;
};

// Whether a segmentation save is running, for the controls that must wait for it.
class SegmentationSubmissionStatusCubit final
    : public kestrum::core::Cubit<SegmentationSubmissionStatusState>
{
public:
    explicit SegmentationSubmissionStatusCubit(QObject *parent = nullptr)
        : Cubit(SegmentationSubmissionStatusState{}, parent)
    {}

    void setSubmitting(bool submitting) { emit(SegmentationSubmissionStatusState{submitting}); }
};

} // namespace halvane::sequences
