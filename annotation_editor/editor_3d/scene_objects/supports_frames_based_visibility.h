#pragma once

#include "kestrum_common/lidar/frame_index_in_sequence_based_list.h"
#include "kestrum_common/lidar/frame_visibility.h"
#include "kestrum_common/lidar/lidar_frame_key.h"

#include <optional>
#include <set>
#include <vector>

namespace annotation_editor {

// Base of the scene mesh managers whose objects belong to frames. It keeps which frames are
// staged (currently shown) and an enabled switch, and asks the subclass to show or hide the
// objects of staged frames.
class SupportsFramesBasedVisibility
{
public:
    virtual ~SupportsFramesBasedVisibility() = default;

    [[nodiscard]] bool isEnabled() const { return m_enabled; }
    // Shows or hides the objects of every staged frame.
    void setEnabled(bool enabled);

    [[nodiscard]] const std::set<kestrum::common::LidarFrameKey> &stagedFrames();
    // Only frames among displayableSequenceFrames() can be staged.
    void stageFrame(const kestrum::common::LidarFrameKey &frameKey);
    void stageAllFrames();
    void showFrameObjects(const kestrum::common::LidarFrameKey &frameKey);
    // Restages exactly the displayable frames marked visible.
    void onFramesVisibilityChanged(
        const kestrum::common::FrameIndexInSequenceBasedList<kestrum::common::FrameVisibility>
            &visibility);

protected:
    [[nodiscard]] virtual std::vector<kestrum::common::LidarFrameKey>
    displayableSequenceFrames() const = 0;
    [[nodiscard]] virtual std::optional<std::vector<kestrum::common::LidarFrameKey>>
    initiallyStagedFrames() const
    {
        return std::nullopt;
    }
    virtual void doShowStagedObjects() = 0;
    virtual void doHideStagedObjects() = 0;
    virtual void doShowFrameObjects(const kestrum::common::LidarFrameKey &frameKey) = 0;
    // Called after a frame was staged.
    virtual void onFrameStaged(const kestrum::common::LidarFrameKey &) {}

private:
    std::set<kestrum::common::LidarFrameKey> &staged();

    bool m_enabled = true;
    std::optional<std::set<kestrum::common::LidarFrameKey>> m_staged;
};

} // namespace annotation_editor
