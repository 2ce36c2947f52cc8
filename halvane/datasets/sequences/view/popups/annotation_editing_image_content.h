#pragma once

#include <annotation_editor/editor/view/image_annotation_editor.h>
#include <annotation_editor/tools/bloc/tool_cubit.h>

class QWidget;

namespace halvane::sequences {

struct AnnotationEditingContentRequest;

// The image editor on the request's image, with the popup's editor actions, reporting its
// editor and its image size back to the popup. The item pages' editing content builds on it
// with the item's figures and tools; without them it shows the image and the projected 3D
// figure only.
[[nodiscard]] annotation_editor::ImageAnnotationEditor *
createAnnotationEditingImageContent(const AnnotationEditingContentRequest &request,
                                    annotation_editor::ImageAnnotationEditor::Setup setup,
                                    QWidget *parent);

} // namespace halvane::sequences
