#pragma once

#include "annotation_editor/common/annotation_editor_theme.h"
#include "annotation_editor/editor/coordinates_processor.h"
#include "annotation_editor/tools/common/handle.h"

#include <memory>

namespace annotation_editor {

class PainterBasedHandleBoardComponent;

// Chooses the board component of a handle by the handle's exact class; a class without a
// component throws std::logic_error("Handle not supported: " + the handle).
class HandleBoardComponentsFactory final
{
public:
    [[nodiscard]] static std::shared_ptr<const PainterBasedHandleBoardComponent>
    get(const HandlePtr &handle, const CoordinatesProcessorPtr &coordinatesProcessor,
        const AnnotationEditorTheme &theme);
};

} // namespace annotation_editor
