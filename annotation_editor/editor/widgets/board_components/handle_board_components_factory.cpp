#include "annotation_editor/editor/widgets/board_components/handle_board_components_factory.h"

#include "annotation_editor/editor/widgets/board_components/box_handle_board_components.h"
#include "annotation_editor/editor/widgets/board_components/handle_board_components.h"
#include "annotation_editor/editor/widgets/board_components/polyline_edge_selection_handle_board_component.h"
#include "annotation_editor/tools/box/box_handles.h"
#include "annotation_editor/tools/common/handles_2d.h"

#include <stdexcept>
#include <typeindex>

namespace annotation_editor {

std::shared_ptr<const PainterBasedHandleBoardComponent>
HandleBoardComponentsFactory::get(const HandlePtr &handle,
                                  const CoordinatesProcessorPtr &coordinatesProcessor,
                                  const AnnotationEditorTheme &theme)
{
    if (!handle)
        throw std::logic_error("Handle not supported: null");
    const std::type_index type(typeid(*handle));
    if (type == typeid(BoxEdgeHandle))
        return std::make_shared<BoxEdgeHandleBoardComponent>(handle);
    if (type == typeid(BoxCornerHandle))
        return std::make_shared<BoxCornerHandleBoardComponent>(handle);
    if (type == typeid(SegmentationRectCornerHandle))
        return std::make_shared<SegmentationRectCornerHandleBoardComponent>(handle);
    if (type == typeid(SegmentationPointHandle))
        return std::make_shared<SegmentationPointHandleBoardComponent>(handle);
    if (type == typeid(MoveBoxHandle))
        return std::make_shared<MoveBoxHandleBoardComponent>(handle);
    if (type == typeid(Polyline2dVertexSelectionHandle))
        return std::make_shared<Polyline2dVertexSelectionHandleBoardComponent>(handle);
    if (type == typeid(Polyline2dCurveHandle))
        return std::make_shared<Polyline2dCurveHandleBoardComponent>(handle);
    if (type == typeid(Polyline2dEdgeSelectionHandle))
        return std::make_shared<Polyline2dEdgeSelectionHandleBoardComponent>(handle);
    if (type == typeid(SplitSideHandle))
        return std::make_shared<SplitSideHandleBoardComponent>(handle);
    if (type == typeid(AimingScreenSpaceHandle))
        return std::make_shared<AimingHandleBoardComponent>(handle, theme.aimingHandlesTheme,
                                                            coordinatesProcessor);
    if (type == typeid(MovableHandle))
        return std::make_shared<MovableHandleBoardComponent>(handle, theme, coordinatesProcessor);
    if (type == typeid(DefaultHandle))
        return std::make_shared<DefaultHandleBoardComponent>(handle);
    throw std::logic_error("Handle not supported: " + handleText(handle).toStdString());
}

} // namespace annotation_editor
