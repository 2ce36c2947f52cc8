#include "halvane/datasets/sequences/cubit/sequence_visibility_state_holders.h"

#include <algorithm>

namespace halvane::sequences {

namespace {

std::vector<QUuid> insertionOrderedUidSet(const std::vector<QUuid> &uids)
{
    std::vector<QUuid> unique;
    unique.reserve(uids.size());
    for (const QUuid &uid : uids)
        if (std::find(unique.begin(), unique.end(), uid) == unique.end())
            unique.push_back(uid);
    return unique;
}

} // namespace

CuboidVisiblityCubit::CuboidVisiblityCubit(QObject *parent) : Cubit(CuboidVisiblityState{}, parent)
{}

void CuboidVisiblityCubit::show()
{
    emit(CuboidVisiblityState{true});
}

void CuboidVisiblityCubit::toggle()
{
    emit(CuboidVisiblityState{!state().visible});
}

Polylines4DVisibilityCubit::Polylines4DVisibilityCubit(QObject *parent)
    : Cubit(Polylines4DVisibilityState{}, parent)
{}

void Polylines4DVisibilityCubit::toggleVisibility()
{
    emit(Polylines4DVisibilityState{!state().visible});
}

annotation_editor::EgoVisualizationMode CarPathVisiblityState::effectiveMode() const
{
    return suppressed ? annotation_editor::EgoVisualizationMode::hidden : mode;
}

QString egoVisualizationModeText(annotation_editor::EgoVisualizationMode mode)
{
    using annotation_editor::EgoVisualizationMode;
    switch (mode) {
    case EgoVisualizationMode::hidden:
        return QStringLiteral("hidden");
    case EgoVisualizationMode::heading:
        return QStringLiteral("heading");
    case EgoVisualizationMode::model:
        return QStringLiteral("model");
    case EgoVisualizationMode::sphere:
        break;
    }
    return QStringLiteral("sphere");
}

annotation_editor::EgoVisualizationMode
egoVisualizationModeAtStart(const std::optional<QString> &savedText, bool carModelAvailable)
{
    using annotation_editor::EgoVisualizationMode;
    std::optional<EgoVisualizationMode> saved;
    for (const auto mode : {EgoVisualizationMode::hidden, EgoVisualizationMode::heading,
                            EgoVisualizationMode::sphere, EgoVisualizationMode::model})
        if (savedText && *savedText == egoVisualizationModeText(mode))
            saved = mode;
    if (!saved)
        return carModelAvailable ? EgoVisualizationMode::model : EgoVisualizationMode::sphere;
    if (*saved == EgoVisualizationMode::model && !carModelAvailable)
        return EgoVisualizationMode::sphere;
    return *saved;
}

CarPathVisiblityCubit::CarPathVisiblityCubit(QObject *parent)
    : Cubit(CarPathVisiblityState{}, parent)
{}

void CarPathVisiblityCubit::setMode(annotation_editor::EgoVisualizationMode mode)
{
    auto next = state();
    next.mode = mode;
    emit(next);
}

void CarPathVisiblityCubit::setCarModelAvailable(bool available)
{
    auto next = state();
    next.carModelAvailable = available;
    emit(next);
}

void CarPathVisiblityCubit::suppress()
{
    auto next = state();
    next.suppressed = true;
    emit(next);
}

void CarPathVisiblityCubit::unsuppress()
{
    auto next = state();
    next.suppressed = false;
    emit(next);
}

std::vector<QUuid> IndividualAnnotationsVisibilityState::allHiddenTrackingUids() const
{
    std::vector<QUuid> all = hiddenCuboidUids;
    all.insert(all.end(), hiddenPolylineUids.begin(), hiddenPolylineUids.end());
    return all;
}

IndividualAnnotationsVisibilityCubit::IndividualAnnotationsVisibilityCubit(QObject *parent)
    : Cubit(IndividualAnnotationsVisibilityState{}, parent)
{}

void IndividualAnnotationsVisibilityCubit::setHiddenCuboidUids(const std::vector<QUuid> &uids)
{
    auto next = state();
    next.hiddenCuboidUids = insertionOrderedUidSet(uids);
    emit(next);
}

void IndividualAnnotationsVisibilityCubit::setHiddenPolylineUids(const std::vector<QUuid> &uids)
{
    auto next = state();
    next.hiddenPolylineUids = insertionOrderedUidSet(uids);
    emit(next);
}

CameraImagePanelVisibilityCubit::CameraImagePanelVisibilityCubit(
    CameraImagePanelVisibilityState initial, QObject *parent)
    : Cubit(initial, parent)
{}

void CameraImagePanelVisibilityCubit::toggle()
{
    auto next = state();
    next.visible = !next.visible;
    emit(next);
}

void CameraImagePanelVisibilityCubit::show()
{
    auto next = state();
    next.visible = true;
    emit(next);
}

void CameraImagePanelVisibilityCubit::hide()
{
    auto next = state();
    next.visible = false;
    emit(next);
}

void CameraImagePanelVisibilityCubit::setDistance(double distance)
{
    auto next = state();
    next.distance = std::clamp(distance, CameraImagePanelVisibilityState::kMinDistance,
                               CameraImagePanelVisibilityState::kMaxDistance);
    emit(next);
}

void CameraImagePanelVisibilityCubit::setOpacity(double opacity)
{
    auto next = state();
    next.opacity = std::clamp(opacity, 0.0, 1.0);
    emit(next);
}

bool ChunkPointsVisualizationState::isChunkModeAvailable() const
{
    return !frameKeys.empty() && chunkPointIndicesPerFrame.size() == frameKeys.size();
}

ChunkPointsVisualizationCubit::ChunkPointsVisualizationCubit(QObject *parent)
    : Cubit(ChunkPointsVisualizationState{}, parent)
{}

void ChunkPointsVisualizationCubit::setFrameKeys(
    std::vector<kestrum::common::LidarFrameKey> frameKeys)
{
    auto next = state();
    next.frameKeys = std::move(frameKeys);
    emit(next);
}

void ChunkPointsVisualizationCubit::setChunkPointIndicesPerFrame(
    const kestrum::common::LidarFrameKey &frameKey, std::vector<int> indices)
{
    auto next = state();
    next.chunkPointIndicesPerFrame[frameKey] = std::move(indices);
    emit(next);
}

void ChunkPointsVisualizationCubit::toggleMode()
{
    auto next = state();
    next.mode = next.mode == ChunkPointsVisualizationMode::chunk
                    ? ChunkPointsVisualizationMode::map
                    : ChunkPointsVisualizationMode::chunk;
    emit(next);
}

ChunkOnImagesCubit::ChunkOnImagesCubit(QObject *parent) : Cubit(ChunkOnImagesState{}, parent) {}

} // namespace halvane::sequences
