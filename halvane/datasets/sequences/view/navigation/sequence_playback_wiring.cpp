#include "halvane/datasets/sequences/view/navigation/sequence_playback_wiring.h"

#include "halvane/datasets/sequences/cubit/sequence_playback_cubit.h"

#include <kestrum_common/lidar/frame_selection_and_visibility_controller_cubit.h>

namespace halvane::sequences {

std::unique_ptr<SequencePlaybackCubit>
createSequencePlayback(kestrum::common::FrameSelectionAndVisibilityControllerCubit &selection,
                       SequencePlaybackTickerProvider &tickers, QObject *parent)
{
    auto *frames = &selection;
    return std::make_unique<SequencePlaybackCubit>(
        SequencePlaybackCubit::Frames{
            [frames] { return frames->state().selectedFrameState.isLastFrame(); },
            [frames] { frames->goToNextFrame(); }, [frames] { frames->goToFirstFrame(); }},
        tickers, parent);
}

} // namespace halvane::sequences
