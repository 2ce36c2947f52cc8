#pragma once

#include "kestrum_common/multi_windows/multi_window_layout_definition.h"

#include <QString>

#include <optional>
#include <variant>

namespace kestrum::common {

struct MultiWindowLayoutControllerState;

// The trajectory window: "traj" in the text, "trajectory" in the tree.
struct VideoDatasetContentTypeTrajectory
{
    bool operator==(const VideoDatasetContentTypeTrajectory &) const = default;
};

// The metadata window: "meta" in the text, "metadata" in the tree.
struct VideoDatasetContentTypeMetadata
{
    bool operator==(const VideoDatasetContentTypeMetadata &) const = default;
};

// A video: "vid_" and the name in the text, "video_" and the name in the tree.
struct VideoDatasetContentTypeVideo
{
    QString name;
    bool operator==(const VideoDatasetContentTypeVideo &) const = default;
};

// An image: "img_" and the name in the text, "image_" and the name in the tree.
struct VideoDatasetContentTypeImage
{
    QString name;
    bool operator==(const VideoDatasetContentTypeImage &) const = default;
};

using VideoDatasetMultiWindowLayoutContentType =
    std::variant<VideoDatasetContentTypeTrajectory, VideoDatasetContentTypeMetadata,
                 VideoDatasetContentTypeVideo, VideoDatasetContentTypeImage>;

using VideoDatasetWindowsLayoutDefinition =
    MultiWindowLayoutDefinitionElement<VideoDatasetMultiWindowLayoutContentType>;

// How the item page splits its windows; it travels by name under the query key "splitterMode".
enum class WindowSplitterMode { vertical, horizontal };
// "WindowSplitterMode." followed by the name.
[[nodiscard]] QString toString(WindowSplitterMode mode);
// The mode of exactly that name, or none.
[[nodiscard]] std::optional<WindowSplitterMode> windowSplitterModeFromName(const QString &name);

// The window layout of the video item page address (query key "videoLayout").
class VideoDatasetWindowsLayoutParamSerializer
{
public:
    [[nodiscard]] static std::optional<VideoDatasetWindowsLayoutDefinition>
    fromParamStringFailSafe(const QString &text);
    [[nodiscard]] static std::optional<QString>
    toParamString(const MultiWindowLayoutControllerState &state);
};

} // namespace kestrum::common
