#include "annotation_editor/editor_3d/scene_objects/supports_frames_based_visibility.h"

#include <algorithm>

namespace annotation_editor {

std::set<kestrum::common::LidarFrameKey> &SupportsFramesBasedVisibility::staged()
{
    if (!m_staged) {
        const auto initial = initiallyStagedFrames();
        m_staged.emplace();
        if (initial)
            m_staged->insert(initial->begin(), initial->end());
    }
    return *m_staged;
}

const std::set<kestrum::common::LidarFrameKey> &SupportsFramesBasedVisibility::stagedFrames()
{
    return staged();
}

void SupportsFramesBasedVisibility::setEnabled(bool enabled)
{
    m_enabled = enabled;
    staged();
    if (enabled)
        doShowStagedObjects();
    else
        doHideStagedObjects();
}

void SupportsFramesBasedVisibility::stageFrame(const kestrum::common::LidarFrameKey &frameKey)
{
    const auto displayable = displayableSequenceFrames();
    if (std::find(displayable.begin(), displayable.end(), frameKey) == displayable.end())
        return;
    staged().insert(frameKey);
    onFrameStaged(frameKey);
    if (m_enabled)
        doShowFrameObjects(frameKey);
}

void SupportsFramesBasedVisibility::stageAllFrames()
{
    for (const auto &frameKey : displayableSequenceFrames())
        staged().insert(frameKey);
    if (m_enabled)
        doShowStagedObjects();
}

void SupportsFramesBasedVisibility::showFrameObjects(const kestrum::common::LidarFrameKey &frameKey)
{
    if (staged().contains(frameKey))
        doShowFrameObjects(frameKey);
}

void SupportsFramesBasedVisibility::onFramesVisibilityChanged(
    const kestrum::common::FrameIndexInSequenceBasedList<kestrum::common::FrameVisibility>
        &visibility)
{
    doHideStagedObjects();
    auto &frames = staged();
    frames.clear();
    for (const auto &frameKey : displayableSequenceFrames()) {
        if (visibility.containsIndex(frameKey.index) &&
            visibility.getAtFrameKey(frameKey) == kestrum::common::FrameVisibility::visible)
            frames.insert(frameKey);
    }
    if (m_enabled)
        doShowStagedObjects();
}

} // namespace annotation_editor
