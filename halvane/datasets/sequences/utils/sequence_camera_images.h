#pragma once

#include "kestrum_common/lidar/lidar_data.h"
#include "kestrum_common/multi_windows/windows_layout_param_serializer.h"

#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>
#include <vector>

namespace halvane::sequences {

class Frame;

// The black "no data" image shown for a camera image a frame has no link for.
[[nodiscard]] QString noDataPlaceholderImageUrl();

// The camera sensor ids of the layout's camera windows, containers searched depth first.
[[nodiscard]] std::vector<kestrum::common::CameraSensorId>
layoutCameraSensorIds(const kestrum::common::SequenceWindowsLayoutDefinition &layout);

// Which decoded camera images a frame shows: all of them without layout and codes, else those
// whose id text is a camera code or whose id is one of the layout's cameras.
class CameraImagesInView
{
public:
    CameraImagesInView(const kestrum::common::SequenceWindowsLayoutDefinition *layout,
                       std::optional<QStringList> cameraCodes);

    [[nodiscard]] bool keepsAll() const { return m_keepAll; }
    [[nodiscard]] bool shows(const kestrum::common::LidarCameraImage &image) const;

private:
    bool m_keepAll = true;
    QStringList m_codes;
    std::vector<kestrum::common::CameraSensorId> m_layoutIds;
};

// The decoded images with the frame's links: image i takes the frame's image link i (the
// placeholder when the frame has none there) and its GPU link i when the frame has one.
[[nodiscard]] std::vector<kestrum::common::LidarCameraImage>
withFrameImageLinks(std::vector<kestrum::common::LidarCameraImage> images, const Frame &frame);

} // namespace halvane::sequences
