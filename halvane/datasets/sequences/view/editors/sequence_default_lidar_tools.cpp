#include "halvane/datasets/sequences/view/editors/sequence_default_lidar_tools.h"

#include <annotation_editor/editor/chrome/editor_layout_element.h>
#include <annotation_editor/editor/chrome/editor_layout_presentation.h>
#include <annotation_editor/editor/editor_cubit_state.h>
#include <annotation_editor/editor_actions/simple_callback_editor_action.h>
#include <annotation_editor/tools/bloc/tool_cubit.h>
#include <annotation_editor/tools/bloc/tool_cubit_state.h>
#include <annotation_editor/tools/lidar_segmentation/lidar_object_instance_segmentation_figure.h>

namespace halvane::sequences {

namespace {

// The idle hide-points tool: no selection, no box.
class SequenceIdleHidePointsTool final : public annotation_editor::NonFigureToolCubit
{
public:
    class State final
        : public annotation_editor::ToolStateOf<State, annotation_editor::NonFigureToolCubitState>,
          public annotation_editor::LidarHidePointsSelectionStateKind
    {
    public:
        State() : ToolStateOf(QStringLiteral("HidePointsOutsideSelectionTool"), {}, {}, {}) {}
        [[nodiscard]] std::shared_ptr<
            const std::map<kestrum::common::LidarFrameKey, std::vector<std::int64_t>>>
        selectionPointIndices() const override
        {
            return nullptr;
        }
        [[nodiscard]] std::optional<Eigen::AlignedBox3d> selectionBoundingBox() const override
        {
            return std::nullopt;
        }
    };

    SequenceIdleHidePointsTool()
        : NonFigureToolCubit(annotation_editor::ToolStatePtr(std::make_shared<State>()))
    {}
    void activate() override {}
    void deactivate() override {}
};

// The segmentation tool that edits nothing: it opens the figure and leaves it as it is.
class SequenceIdleSegmentationTool final : public annotation_editor::FigureToolCubit
{
public:
    class State final
        : public annotation_editor::ToolStateOf<State, annotation_editor::FigureToolCubitState>
    {
    public:
        State(annotation_editor::FigureType type, annotation_editor::FigurePtr figure)
            : ToolStateOf(type, {}, std::move(figure), {})
        {}
    };

    SequenceIdleSegmentationTool()
        : FigureToolCubit(annotation_editor::ToolStatePtr(std::make_shared<State>(
              typeid(annotation_editor::LidarObjectInstanceSegmentationFigure),
              annotation_editor::FigurePtr())))
    {}
    void activate(annotation_editor::FigurePtr figure) override
    {
        publish(annotation_editor::ToolStatePtr(std::make_shared<State>(
            typeid(annotation_editor::LidarObjectInstanceSegmentationFigure), std::move(figure))));
    }
    void onDeactivated() override
    {
        publish(annotation_editor::ToolStatePtr(std::make_shared<State>(
            typeid(annotation_editor::LidarObjectInstanceSegmentationFigure),
            annotation_editor::FigurePtr())));
    }
    [[nodiscard]] bool canAddMoreFigures() const override { return false; }
};

} // namespace

SequenceDefaultLidarToolsFactory::SequenceDefaultLidarToolsFactory()
    : m_hideOtherPoints(std::make_unique<annotation_editor::SimpleCallbackEditorActionCubit>(
          [](const annotation_editor::EditorCubitState &) { return false; },
          QString::fromLatin1(kHideOtherPointsActionKey)))
{}

SequenceDefaultLidarToolsFactory::~SequenceDefaultLidarToolsFactory()
{
    m_hideOtherPoints->close();
}

std::unique_ptr<annotation_editor::NonFigureToolCubit>
SequenceDefaultLidarToolsFactory::createHidePointsTool(
    annotation_editor::PointInScreenAreaChecker &)
{
    return std::make_unique<SequenceIdleHidePointsTool>();
}

std::unique_ptr<annotation_editor::FigureToolCubit>
SequenceDefaultLidarToolsFactory::createSegmentationTool()
{
    return std::make_unique<SequenceIdleSegmentationTool>();
}

annotation_editor::EditorActionConfig
SequenceDefaultLidarToolsFactory::hideOtherPointsActionConfig()
{
    using namespace annotation_editor;
    return EditorActionConfig::of<SimpleCallbackEditorActionState>(
        *m_hideOtherPoints, [](const SimpleCallbackEditorActionState &state) {
            return std::make_shared<const EditorActionEditorLayoutElement>(
                state.actionKey, std::make_shared<IconButtonPresentation>());
        });
}

} // namespace halvane::sequences
