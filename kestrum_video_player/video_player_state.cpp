#include "kestrum_video_player/video_player_state.h"

namespace kestrum::video_player {

double VideoPlayerStateReady::aspectRatio() const
{
    if (size.width() > 0 && size.height() > 0)
        return size.width() / size.height();
    return kDefaultVideoAspectRatio;
}

} // namespace kestrum::video_player
