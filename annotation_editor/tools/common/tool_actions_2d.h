#pragma once

#include "annotation_editor/editor/annotation_editor_settings_repository.h"
#include "annotation_editor/tools/bloc/tool_action.h"

#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

namespace annotation_editor {

// The actions of the 2D tools (polygon, object mask, AI segmentation) that the chrome draws.
// They carry what their buttons show; the tools give them their behaviour.

class StartAiSegmentationAction final : public PlainToolActionOf<StartAiSegmentationAction>
{
};
class ContractMaskAction final : public PlainToolActionOf<ContractMaskAction>
{
};
class ExpandMaskAction final : public PlainToolActionOf<ExpandMaskAction>
{
};
class ApplyScissorSplitAction final : public PlainToolActionOf<ApplyScissorSplitAction>
{
};
class FillHolesAction final : public PlainToolActionOf<FillHolesAction>
{
};
class ClosePolygonAction final : public PlainToolActionOf<ClosePolygonAction>
{
};
class PolygonToolActionDuplicate final : public PlainToolActionOf<PolygonToolActionDuplicate>
{
};
class CancelAiSegmentationToolAction final
    : public PlainToolActionOf<CancelAiSegmentationToolAction>
{
};
class ConfirmAiSegmentationToolAction final
    : public PlainToolActionOf<ConfirmAiSegmentationToolAction>
{
};
class SwitchToRectModeAiSegmentationToolAction final
    : public PlainToolActionOf<SwitchToRectModeAiSegmentationToolAction>
{
};
class SwitchToPointModeAiSegmentationToolAction final
    : public PlainToolActionOf<SwitchToPointModeAiSegmentationToolAction>
{
};
class NextMaskAiSegmentationToolAction final
    : public PlainToolActionOf<NextMaskAiSegmentationToolAction>
{
};
class PreviousMaskAiSegmentationToolAction final
    : public PlainToolActionOf<PreviousMaskAiSegmentationToolAction>
{
};
class PolygonToolActionAddSegment final : public PlainToolActionOf<PolygonToolActionAddSegment>
{
};
class PolygonToolActionVertexPlaced final : public PlainToolActionOf<PolygonToolActionVertexPlaced>
{
};
class EditMaskTrackingUidToolAction final : public PlainToolActionOf<EditMaskTrackingUidToolAction>
{
};

// Whether new mask strokes claim pixels of other masks.
enum class MaskOverrideMode { overrideOtherMasks, keepOtherMasks };
class ToggleMaskOverrideAction final
    : public ToolActionWithValueOf<ToggleMaskOverrideAction, MaskOverrideMode>
{
public:
    using ToolActionWithValueOf::ToolActionWithValueOf;
};

// The value: scissors are active.
class ScissorModeAction final : public ToolActionWithValueOf<ScissorModeAction, bool>
{
public:
    using ToolActionWithValueOf::ToolActionWithValueOf;
};

// The value: clipping with the 2D outline is active.
class ClipMaskToReferencePolylineAction final
    : public ToolActionWithValueOf<ClipMaskToReferencePolylineAction, bool>
{
public:
    using ToolActionWithValueOf::ToolActionWithValueOf;
};

enum class BrushMode { brush, eraser, polygon, polygonEraser };
class PolygonModeAction final : public ToolActionWithValueOf<PolygonModeAction, BrushMode>
{
public:
    using ToolActionWithValueOf::ToolActionWithValueOf;
};
class BrushModeAction final : public ToolActionWithValueOf<BrushModeAction, BrushMode>
{
public:
    using ToolActionWithValueOf::ToolActionWithValueOf;
};

// The value: magnetic edge-follow is on.
class PolygonToolActionToggleMagneticMode final
    : public ToolActionWithValueOf<PolygonToolActionToggleMagneticMode, bool>
{
public:
    using ToolActionWithValueOf::ToolActionWithValueOf;
};

class PolygonToolActionTogglePlacementMode final
    : public ToolActionWithValueOf<PolygonToolActionTogglePlacementMode, PolygonPointPlacementMode>
{
public:
    using ToolActionWithValueOf::ToolActionWithValueOf;
};

// The value: the magnetic filter level.
class PolygonToolActionCycleMagneticFilter final
    : public ToolActionWithValueOf<PolygonToolActionCycleMagneticFilter, int>
{
public:
    using ToolActionWithValueOf::ToolActionWithValueOf;
};

enum class MagneticSnapMode { edge, centerLine };
class PolygonToolActionToggleMagneticSnapMode final
    : public ToolActionWithValueOf<PolygonToolActionToggleMagneticSnapMode, MagneticSnapMode>
{
public:
    using ToolActionWithValueOf::ToolActionWithValueOf;
};

// The brush size in pixels; the options are the offered sizes.
class BrushSizeAction final : public ToolActionWithValueOf<BrushSizeAction, int>,
                              public ToolActionWithOptions
{
public:
    using ToolActionWithValueOf::ToolActionWithValueOf;
    [[nodiscard]] static const std::vector<int> &offeredSizes();
    [[nodiscard]] std::vector<QVariant> options() const override;
};

// One segmentation model the AI tool can use.
struct SegmentationModelChoice
{
    QString id;
    QString displayName;
    int approximateDownloadSizeMb = 0;
    bool operator==(const SegmentationModelChoice &) const = default;
};

// The current model and the offered ones, in the tool's order.
struct SegmentationModelSelection
{
    QString currentId;
    std::vector<SegmentationModelChoice> models;
    bool operator==(const SegmentationModelSelection &) const = default;
};
class SelectSegmentationModelAction final
    : public ToolActionWithValueOf<SelectSegmentationModelAction, SegmentationModelSelection>,
      public ToolActionWithOptions
{
public:
    using ToolActionWithValueOf::ToolActionWithValueOf;
    [[nodiscard]] std::vector<QVariant> options() const override;
};

// The classification of the selected 2D polyline edges by one kind.
struct EdgeClassificationChoice
{
    QString kindName;
    std::vector<QString> values;
    std::optional<QString> currentValue;
    bool enabled = true;
    bool operator==(const EdgeClassificationChoice &) const = default;
};
class ClassifyPolyline2dEdgeToolAction final
    : public ToolActionWithValueOf<ClassifyPolyline2dEdgeToolAction, EdgeClassificationChoice>,
      public ToolActionWithOptions
{
public:
    using ToolActionWithValueOf::ToolActionWithValueOf;
    [[nodiscard]] std::vector<QVariant> options() const override;
};

// One object class the mask tool offers.
struct SelectableObjectClass
{
    QString id;
    QString name;
    bool operator==(const SelectableObjectClass &) const = default;
};
struct ObjectClassSelection
{
    std::optional<QString> currentId;
    std::vector<SelectableObjectClass> objectClasses;
    bool operator==(const ObjectClassSelection &) const = default;
};
class SelectObjectAction final
    : public ToolActionWithValueOf<SelectObjectAction, ObjectClassSelection>,
      public ToolActionWithOptions
{
public:
    using ToolActionWithValueOf::ToolActionWithValueOf;
    [[nodiscard]] std::vector<QVariant> options() const override;
};

// Cancels the running AI segmentation after a confirmation.
class CancelAiSegmentationToolActionWithConfirmation final : public ToolAction,
                                                             public ToolActionWithConfirmation
{
public:
    CancelAiSegmentationToolActionWithConfirmation(QString title, QString message)
        : m_title(std::move(title)), m_message(std::move(message))
    {}
    [[nodiscard]] QString confirmationTitle() const override { return m_title; }
    [[nodiscard]] QString confirmationMessage() const override { return m_message; }
    [[nodiscard]] bool equals(const ToolAction &other) const override;

private:
    QString m_title;
    QString m_message;
};

} // namespace annotation_editor
