#pragma once

#include "annotation_editor/tools/bloc/tool_action.h"

#include <QMetaType>
#include <QString>
#include <QVariant>

#include <set>
#include <vector>

namespace annotation_editor {

// The actions of the lidar tools that the chrome places (their looks come from the lidar
// tools' own presentation mappers).

class LidarToolActionUndo final : public PlainToolActionOf<LidarToolActionUndo>
{
};
class LidarToolActionRedo final : public PlainToolActionOf<LidarToolActionRedo>
{
};
class ToggleSizeLockCuboidToolAction final
    : public PlainToolActionOf<ToggleSizeLockCuboidToolAction>
{
};
class CloneTrackCuboidToolAction final : public PlainToolActionOf<CloneTrackCuboidToolAction>
{
};
class UseOtherFrameAsReferenceCuboidToolAction final
    : public PlainToolActionOf<UseOtherFrameAsReferenceCuboidToolAction>
{
};
class RemoveCuboidFromFrameLidarCuboidToolAction final
    : public PlainToolActionOf<RemoveCuboidFromFrameLidarCuboidToolAction>
{
};
class LidarPointsSelectionFlowToolActionSwitchToMovement final
    : public PlainToolActionOf<LidarPointsSelectionFlowToolActionSwitchToMovement>
{
};
class DeleteFigurePointCloudPolylineToolAction final
    : public PlainToolActionOf<DeleteFigurePointCloudPolylineToolAction>
{
};
class LidarSegmentationToolActionChangeCategory final
    : public PlainToolActionOf<LidarSegmentationToolActionChangeCategory>
{
};

// The value: the box figure shows its original box.
class ToggleOriginalBoxToolAction final
    : public ToolActionWithValueOf<ToggleOriginalBoxToolAction, bool>
{
public:
    using ToolActionWithValueOf::ToolActionWithValueOf;
};

// Which frames a cuboid change applies to.
enum class CuboidScopeMenuOption { currentFrame, allFrames, specificFrames };

// A change that applies to the chosen frames only (the answer of the frame-scope sheet).
struct SpecifiedFramesChangesScope
{
    std::set<int> frames;
    bool operator==(const SpecifiedFramesChangesScope &) const = default;
};

// Chooses the frames a cuboid change applies to. The options are CuboidScopeMenuOption
// values; choosing `specificFrames` asks for the frames first.
struct CuboidScopeChoice
{
    CuboidScopeMenuOption current = CuboidScopeMenuOption::currentFrame;
    std::vector<int> frames;
    QString frameScopeText;
    bool operator==(const CuboidScopeChoice &) const = default;
};
class ChangeScopeCuboidToolAction final
    : public ToolActionWithValueOf<ChangeScopeCuboidToolAction, CuboidScopeChoice>,
      public ToolActionWithOptions
{
public:
    using ToolActionWithValueOf::ToolActionWithValueOf;
    [[nodiscard]] std::vector<QVariant> options() const override
    {
        return {QVariant::fromValue(CuboidScopeMenuOption::currentFrame),
                QVariant::fromValue(CuboidScopeMenuOption::allFrames),
                QVariant::fromValue(CuboidScopeMenuOption::specificFrames)};
    }
};

} // namespace annotation_editor

Q_DECLARE_METATYPE(annotation_editor::CuboidScopeMenuOption)
Q_DECLARE_METATYPE(annotation_editor::SpecifiedFramesChangesScope)
