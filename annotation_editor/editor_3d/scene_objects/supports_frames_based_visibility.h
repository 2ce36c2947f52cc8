#pragma once

#include "kestrum_common/lidar/frame_index_in_sequence_based_list.h"
#include "kestrum_common/lidar/frame_visibility.h"
#include "kestrum_common/lidar/lidar_frame_key.h"

#include <optional>
#include <vector>

namespace annotation_editor {

using FrameVisibilityList =
    kestrum::common::FrameIndexInSequenceBasedList<kestrum::common::FrameVisibility>;

// Reached by the sequence page on every change of the per-frame visibility.
class ReactsToStagedFramesChange
{
public:
    virtual ~ReactsToStagedFramesChange() = default;
    virtual void onFramesVisibilityChanged(const FrameVisibilityList &visibility) = 0;
};

// The one list of a scene's managers that react to the per-frame visibility: the sequence page
// hands every change of the timeline's visibility to all of them at once, in the order they
// were added. The managers are not owned; remove one before it goes away.
class StagedFramesChangeReactors final : public ReactsToStagedFramesChange
{
public:
    // A manager already in the list is not added twice.
    void add(ReactsToStagedFramesChange &reactor);
    void remove(ReactsToStagedFramesChange &reactor);
    [[nodiscard]] std::size_t size() const { return m_reactors.size(); }
    void onFramesVisibilityChanged(const FrameVisibilityList &visibility) override;

private:
    std::vector<ReactsToStagedFramesChange *> m_reactors;
};

// Base of the scene mesh managers whose objects belong to frames. It keeps the staged frames
// (whose objects should be in the scene, in insertion order) and an enabled switch for the
// whole content kind, and tells the manager through two hooks to put the objects of a set of
// frames into the scene or to take them out. It never holds scene objects itself.
class SupportsFramesBasedVisibility : public ReactsToStagedFramesChange
{
public:
    explicit SupportsFramesBasedVisibility(bool enabled) : m_enabled(enabled) {}

    [[nodiscard]] const std::vector<kestrum::common::LidarFrameKey> &stagedFrameKeys();
    [[nodiscard]] bool isEnabled() const { return m_enabled; }
    // Stores the value, then shows (true) or hides (false) the staged frames' objects; the old
    // value is not compared.
    void setEnabled(bool enabled);

    void showStagedObjects();
    // Also while disabled.
    void hideStagedObjects();
    // Shows one staged frame's objects, whatever the enabled switch says.
    void showFrameObjects(const kestrum::common::LidarFrameKey &frameKey);
    // Only displayable frames (same text and index) are staged; when enabled their objects are
    // shown, again for a frame already staged.
    void stageFrame(const kestrum::common::LidarFrameKey &frameKey);
    void stageAllFrames();
    // Takes every staged frame out, restages the displayable frames marked visible (a frame
    // the list does not cover counts as not visible) and shows them when enabled.
    void onFramesVisibilityChanged(const FrameVisibilityList &visibility) override;

protected:
    [[nodiscard]] virtual std::vector<kestrum::common::LidarFrameKey>
    displayableSequenceFrames() const = 0;
    [[nodiscard]] virtual std::optional<std::vector<kestrum::common::LidarFrameKey>>
    initiallyStagedFrames() const
    {
        return std::nullopt;
    }
    // The frames may be the live staged set: a hook must not change the staging.
    virtual void doShowStagedObjects(const std::vector<kestrum::common::LidarFrameKey> &frames) = 0;
    virtual void doHideStagedObjects(const std::vector<kestrum::common::LidarFrameKey> &frames) = 0;

private:
    std::vector<kestrum::common::LidarFrameKey> &staged();
    void addStaged(const kestrum::common::LidarFrameKey &frameKey);

    bool m_enabled;
    std::optional<std::vector<kestrum::common::LidarFrameKey>> m_staged;
};

} // namespace annotation_editor
