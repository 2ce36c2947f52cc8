#pragma once

// Loaded lidar frames with their layers shown through a real point-cloud manager, for the
// tests of the visible-points walk and the searches over it.

#include "annotation_editor/editor_3d/visibility/frame_points_layer.h"
#include "annotation_editor/editor_3d/visibility/visible_points_controller.h"
#include "annotation_editor/lidar/utils/lidar_data_mesh_manager.h"
#include "kestrum_binary/typed_array.h"
#include "kestrum_common/lidar/lidar_sequence.h"
#include "scene/math/scene_math.h"

#include <Eigen/Geometry>

#include <array>
#include <memory>
#include <vector>

namespace visible_points_testing {

using WalkPoint = std::array<float, 3>;

struct WalkFrameSpec
{
    int index = 0;
    // The calibrated sensor position; stored points are relative to it.
    Eigen::Vector3d sensor = Eigen::Vector3d::Zero();
    std::vector<WalkPoint> points;
};

inline kestrum::common::LidarFrame makeWalkFrame(const WalkFrameSpec &spec)
{
    kestrum::common::LidarFrame frame;
    frame.index = spec.index;
    frame.frameKey = {QStringLiteral("f%1").arg(spec.index), spec.index};
    frame.data.points =
        kestrum::binary::TypedArray::create(kestrum::binary::KestrumBinaryType::float16LikeArray,
                                            static_cast<qint64>(spec.points.size() * 3));
    auto halves = frame.data.points->as<std::uint16_t>();
    for (std::size_t i = 0; i < spec.points.size(); ++i) {
        for (std::size_t c = 0; c < 3; ++c)
            halves[i * 3 + c] = scene::floatToHalf(spec.points[i][c]);
    }
    frame.data.sensor = kestrum::common::LidarSensor(
        spec.sensor, spec.sensor, Eigen::Quaterniond::Identity(), Eigen::Quaterniond::Identity());
    frame.sensor = frame.data.sensor;
    return frame;
}

// The frames as a sequence, each frame's layer shown and a manager over them with the ruler
// state (its objects made, so visibility flags exist).
struct WalkScene
{
    explicit WalkScene(const std::vector<WalkFrameSpec> &specs,
                       annotation_editor::DistanceFromEgoRulerCubitState ruler = {})
    {
        std::vector<kestrum::common::LidarFrame> frames;
        int last = 0;
        for (const auto &spec : specs) {
            frames.push_back(makeWalkFrame(spec));
            layers.push_back(std::make_shared<annotation_editor::FramePointsLayer>(frames.back()));
            last = std::max(last, spec.index);
        }
        sequence = std::make_shared<const kestrum::common::LidarSequence>(frames);
        controller.showLayersAndNotify(layers, true);
        manager = std::make_unique<annotation_editor::LidarDataMeshManager>(
            ruler, kestrum::common::IndicesInclusiveRange{0, last}, controller,
            specs.empty()
                ? std::nullopt
                : std::optional(kestrum::common::LidarFrameKey{
                      QStringLiteral("f%1").arg(specs.front().index), specs.front().index}));
        (void)manager->createInitialScene({});
    }

    [[nodiscard]] static kestrum::common::LidarFrameKey key(int index)
    {
        return {QStringLiteral("f%1").arg(index), index};
    }

    std::shared_ptr<const kestrum::common::LidarSequence> sequence;
    annotation_editor::VisiblePointsController controller;
    std::vector<annotation_editor::FramePointsLayerPtr> layers;
    std::unique_ptr<annotation_editor::LidarDataMeshManager> manager;
};

// The ruler filtering at its default distance (no enabled barrier, points outside hidden).
inline annotation_editor::DistanceFromEgoRulerCubitState walkRulerHidingOutside()
{
    annotation_editor::DistanceFromEgoRulerCubitState ruler;
    ruler.showPointsOutside = false;
    return ruler;
}

} // namespace visible_points_testing
