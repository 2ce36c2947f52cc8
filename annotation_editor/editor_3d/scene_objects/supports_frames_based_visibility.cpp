#include "annotation_editor/editor_3d/scene_objects/supports_frames_based_visibility.h"

#include <algorithm>

namespace annotation_editor {

std::vector<kestrum::common::LidarFrameKey> &SupportsFramesBasedVisibility::staged()
{
    if (!m_staged) {
        m_staged.emplace();
        if (const auto initial = initiallyStagedFrames()) {
            for (const auto &frameKey : *initial)
                addStaged(frameKey);
        }
    }
    return *m_staged;
}

void SupportsFramesBasedVisibility::addStaged(const kestrum::common::LidarFrameKey &frameKey)
{
    if (std::find(m_staged->begin(), m_staged->end(), frameKey) == m_staged->end())
        m_staged->push_back(frameKey);
}

const std::vector<kestrum::common::LidarFrameKey> &SupportsFramesBasedVisibility::stagedFrameKeys()
{
    return staged();
}

void SupportsFramesBasedVisibility::setEnabled(bool enabled)
{
    m_enabled = enabled;
    if (enabled)
        showStagedObjects();
    else
        hideStagedObjects();
}

void SupportsFramesBasedVisibility::showStagedObjects()
{
    if (m_enabled)
        doShowStagedObjects(staged());
}

void SupportsFramesBasedVisibility::hideStagedObjects()
{
    doHideStagedObjects(staged());
}

void SupportsFramesBasedVisibility::showFrameObjects(const kestrum::common::LidarFrameKey &frameKey)
{
    const auto &frames = staged();
    if (std::find(frames.begin(), frames.end(), frameKey) != frames.end())
        doShowStagedObjects({frameKey});
}

void SupportsFramesBasedVisibility::stageFrame(const kestrum::common::LidarFrameKey &frameKey)
{
    const auto displayable = displayableSequenceFrames();
    if (std::find(displayable.begin(), displayable.end(), frameKey) == displayable.end())
        return;
    staged();
    addStaged(frameKey);
    if (m_enabled)
        showFrameObjects(frameKey);
}

void SupportsFramesBasedVisibility::stageAllFrames()
{
    staged().clear();
    for (const auto &frameKey : displayableSequenceFrames())
        addStaged(frameKey);
    showStagedObjects();
}

void SupportsFramesBasedVisibility::onFramesVisibilityChanged(const FrameVisibilityList &visibility)
{
    hideStagedObjects();
    staged().clear();
    for (const auto &frameKey : displayableSequenceFrames()) {
        if (visibility.containsIndex(frameKey.index) &&
            visibility.getAtFrameKey(frameKey) == kestrum::common::FrameVisibility::visible)
            addStaged(frameKey);
    }
    showStagedObjects();
}

} // namespace annotation_editor
