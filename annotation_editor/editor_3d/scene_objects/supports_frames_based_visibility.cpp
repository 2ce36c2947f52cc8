#include "annotation_editor/editor_3d/scene_objects/supports_frames_based_visibility.h"

#include <algorithm>

namespace annotation_editor {

void StagedFramesChangeReactors::add(ReactsToStagedFramesChange &reactor)
{
    if (std::find(m_reactors.begin(), m_reactors.end(), &reactor) == m_reactors.end())
        m_reactors.push_back(&reactor);
}

void StagedFramesChangeReactors::remove(ReactsToStagedFramesChange &reactor)
{
    std::erase(m_reactors, &reactor);
}

void StagedFramesChangeReactors::onFramesVisibilityChanged(const FrameVisibilityList &visibility)
{
    // A copy: a manager may leave the list while the others react; it is not called then.
    const auto reactors = m_reactors;
    for (auto *reactor : reactors) {
        if (std::find(m_reactors.begin(), m_reactors.end(), reactor) != m_reactors.end())
            reactor->onFramesVisibilityChanged(visibility);
    }
}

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
