#pragma once

#include <memory>

class QObject;

namespace kestrum::common {
class FrameSelectionAndVisibilityControllerCubit;
}

namespace halvane::sequences {

class SequencePlaybackCubit;
class SequencePlaybackTickerProvider;

// The viewer's timeline playback over its frame selection: at the last frame means the
// selected frame is the timeline's last; steps go to the next frame, wraps to the first. The
// selection must outlive the holder; the frame navigation manager owns it.
[[nodiscard]] std::unique_ptr<SequencePlaybackCubit>
createSequencePlayback(kestrum::common::FrameSelectionAndVisibilityControllerCubit &selection,
                       SequencePlaybackTickerProvider &tickers, QObject *parent = nullptr);

} // namespace halvane::sequences
