#pragma once

#include "halvane/datasets/sequences/view/popups/camera_annotation_projection.h"

#include <annotation_editor/editor/figure.h>

#include <QColor>
#include <QString>

#include <map>
#include <memory>
#include <vector>

namespace annotation_editor {
class PointCloudPolylineFigure;
}
namespace kestrum::common {
struct LidarCameraImage;
struct LidarFrameKey;
} // namespace kestrum::common

namespace halvane::sequences {

struct LidarSequenceDataLoaderState;

// The frame's full camera list when the loader kept one, else its camera images; an empty list
// (and a printed notice) when no loaded frame has the key.
[[nodiscard]] std::vector<kestrum::common::LidarCameraImage>
getAllCamerasForFrame(const kestrum::common::LidarFrameKey &key,
                      const LidarSequenceDataLoaderState &loader);

// Object name -> colour of the sequence's segmentation objects.
using MaskObjectColours = std::map<QString, QColor>;

// The outlines the object-mask editor draws for reference, in the pixels of an image of the
// given size: each 3D cuboid or polyline projected onto the calibrated camera image (its
// calibration already applied, so none is applied again, and never compressed), coloured by
// its label and carrying its tracking uid. Objects that do not project are left out.
[[nodiscard]] std::vector<annotation_editor::FigurePtr> cuboidOutlineReferenceFigures(
    const std::vector<kestrum::common::pointcloud::PointCloudCuboid> &cuboids,
    const kestrum::common::LidarCameraImage &calibratedImage, ProjectionImageSize size,
    const MaskObjectColours &colours);
[[nodiscard]] std::vector<annotation_editor::FigurePtr> polylineOutlineReferenceFigures(
    const std::vector<std::shared_ptr<const annotation_editor::PointCloudPolylineFigure>>
        &polylines,
    const kestrum::common::LidarCameraImage &calibratedImage, ProjectionImageSize size);

// The builders handed to the mask editor, called with the image's pixel size.
using OutlineBuilder =
    std::function<std::vector<annotation_editor::FigurePtr>(ProjectionImageSize size)>;
// Always present: the frame holds at least the selected cuboid.
[[nodiscard]] OutlineBuilder
cuboidOutlineBuilder(std::vector<kestrum::common::pointcloud::PointCloudCuboid> cuboids,
                     kestrum::common::LidarCameraImage calibratedImage, MaskObjectColours colours);
// None when there are no known 3D polylines.
[[nodiscard]] OutlineBuilder polylineOutlineBuilder(
    std::vector<std::shared_ptr<const annotation_editor::PointCloudPolylineFigure>> polylines,
    kestrum::common::LidarCameraImage calibratedImage);

} // namespace halvane::sequences
