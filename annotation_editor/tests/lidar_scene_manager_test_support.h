#pragma once

// Frame keys, staging lists and scene joining for the tests of the scene managers.

#include "annotation_editor/editor_3d/scene_objects/supports_frames_based_visibility.h"
#include "annotation_editor/editor_3d/scene_objects/three_mesh_manager.h"
#include "annotation_editor/editor_3d/visualization/visualization_settings.h"
#include "kestrum_common/lidar/lidar_frame.h"
#include "scene/core/scene_root.h"

#include <algorithm>
#include <set>
#include <vector>

namespace lidar_scene_testing {

inline kestrum::common::LidarFrameKey frameKey(int index)
{
    return {QStringLiteral("frame-%1").arg(index), index};
}

// Keys of the frames first..last.
inline std::vector<kestrum::common::LidarFrameKey> frameKeys(int first, int last)
{
    std::vector<kestrum::common::LidarFrameKey> keys;
    for (int index = first; index <= last; ++index)
        keys.push_back(frameKey(index));
    return keys;
}

// Over first..last: the listed frames visible, every other hidden.
inline annotation_editor::FrameVisibilityList visibleOnly(int first, int last,
                                                          const std::set<int> &visible)
{
    annotation_editor::FrameVisibilityList list({first, last},
                                                kestrum::common::FrameVisibility::hidden);
    for (const int index : visible)
        list.setAtFrameIndex(index, kestrum::common::FrameVisibility::visible);
    return list;
}

// Joins the manager to the scene as the viewer does: the initial objects enter the scene.
inline void joinScene(annotation_editor::ThreeMeshManager &manager, scene::Scene &scene)
{
    const auto provider = annotation_editor::SceneInteractionsProvider::forScene(scene);
    provider.addToScene(manager.joinScene(provider, {}));
}

inline bool inScene(const scene::Scene &scene, const scene::Object3D *object)
{
    return object && object->parent() == &scene;
}

// A frame whose lidar sensor stands at the position with the heading.
inline kestrum::common::LidarFrame
frameWithSensor(int index, const Eigen::Vector3d &position,
                const Eigen::Quaterniond &heading = Eigen::Quaterniond::Identity())
{
    auto frame = kestrum::common::LidarFrame::withKey(frameKey(index));
    frame.data.sensor = kestrum::common::LidarSensor(position, position, heading, heading);
    return frame;
}

} // namespace lidar_scene_testing
