#include "annotation_editor/lidar/utils/calibration_reference_objects_manager.h"

#include "annotation_editor/lidar/utils/plane_object_3d.h"

namespace annotation_editor {

LidarLidarCalibrationReferenceObjectsAnnotationsManager::
    LidarLidarCalibrationReferenceObjectsAnnotationsManager(
        std::vector<kestrum::common::LidarFrameKey> displayableFrames,
        kestrum::common::IndicesInclusiveRange frameRange,
        std::optional<std::vector<kestrum::common::LidarFrameKey>> initiallyStagedFrames)
    : SupportsFramesBasedVisibility(false), m_displayableFrames(std::move(displayableFrames)),
      m_initiallyStagedFrames(std::move(initiallyStagedFrames)),
      m_frameObjects(frameRange, std::nullopt)
{
    stageAllFrames();
    setEnabled(true);
}

LidarLidarCalibrationReferenceObjectsAnnotationsManager::
    ~LidarLidarCalibrationReferenceObjectsAnnotationsManager() = default;

SceneObjects LidarLidarCalibrationReferenceObjectsAnnotationsManager::createInitialScene(
    const VisualizationSettings &)
{
    return isEnabled() ? objectsOfFrames(stagedFrameKeys()) : SceneObjects{};
}

void LidarLidarCalibrationReferenceObjectsAnnotationsManager::replaceReferenceObjects(
    const std::vector<LidarToLidarReferenceFigure> &figures)
{
    SceneObjects previous;
    m_frameObjects.forEach([&previous](int, const FrameObjects &objects) {
        if (objects)
            previous.insert(previous.end(), objects->begin(), objects->end());
    });
    removeFromScene(previous);
    const auto range = m_frameObjects.range();
    for (int index = range.first; index <= range.last; ++index)
        m_frameObjects.setAtFrameIndex(index, std::nullopt);

    for (const auto &figure : figures) {
        figure.planesByFrame.forEach(
            [this, &figure](int frameIndex, const std::optional<PointCloudPlaneFigureData> &data) {
                if (!data || !data->plane || !m_frameObjects.containsIndex(frameIndex))
                    return;
                auto objects = m_frameObjects.getAtFrameIndex(frameIndex)
                                   .value_or(std::vector<std::shared_ptr<PlaneObject3d>>{});
                objects.push_back(std::make_shared<PlaneObject3d>(*data, figure.color));
                m_frameObjects.setAtFrameIndex(frameIndex, std::move(objects));
            });
    }
    showStagedObjects();
}

const LidarLidarCalibrationReferenceObjectsAnnotationsManager::FrameObjects *
LidarLidarCalibrationReferenceObjectsAnnotationsManager::frameObjects(int frameIndex) const
{
    if (!m_frameObjects.containsIndex(frameIndex) || !m_frameObjects.getAtFrameIndex(frameIndex))
        return nullptr;
    return &m_frameObjects.getAtFrameIndex(frameIndex);
}

void LidarLidarCalibrationReferenceObjectsAnnotationsManager::doShowStagedObjects(
    const std::vector<kestrum::common::LidarFrameKey> &frames)
{
    addToScene(objectsOfFrames(frames));
}

void LidarLidarCalibrationReferenceObjectsAnnotationsManager::doHideStagedObjects(
    const std::vector<kestrum::common::LidarFrameKey> &frames)
{
    removeFromScene(objectsOfFrames(frames));
}

SceneObjects LidarLidarCalibrationReferenceObjectsAnnotationsManager::objectsOfFrames(
    const std::vector<kestrum::common::LidarFrameKey> &frames) const
{
    SceneObjects objects;
    for (const auto &frame : frames) {
        if (const auto *frameObjects = this->frameObjects(frame.index))
            objects.insert(objects.end(), (*frameObjects)->begin(), (*frameObjects)->end());
    }
    return objects;
}

} // namespace annotation_editor
