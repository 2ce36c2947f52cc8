#pragma once

#include <variant>
#include <vector>

namespace kestrum::common {

// Moving to a frame hides every other loaded frame.
struct ResetOthersFramesNavigationStrategy
{
    bool operator==(const ResetOthersFramesNavigationStrategy &) const = default;
};

// Keeps visible the loaded frames at these timeline offsets from the selected frame.
struct RelativeLockFramesNavigationStrategy
{
    std::vector<int> visibleFramesTimelineOffsets;
    bool operator==(const RelativeLockFramesNavigationStrategy &) const = default;
};

// Keeps these sequence indices visible whichever frame is selected.
struct AbsoluteLockFramesNavigationStrategy
{
    std::vector<int> visibleFramesSequenceIndices;
    bool operator==(const AbsoluteLockFramesNavigationStrategy &) const = default;
};

using FramesNavigationStrategy =
    std::variant<ResetOthersFramesNavigationStrategy, RelativeLockFramesNavigationStrategy,
                 AbsoluteLockFramesNavigationStrategy>;

} // namespace kestrum::common
