#include "halvane/datasets/sequences/view/popups/annotation_editing_image_content.h"

#include "halvane/datasets/sequences/view/popups/annotation_editing_popup_frames_coordinator.h"

#include <annotation_editor/editor/common_editor_cubit.h>
#include <annotation_editor/editor/editor_records.h>

namespace halvane::sequences {

annotation_editor::ImageAnnotationEditor *
createAnnotationEditingImageContent(const AnnotationEditingContentRequest &request,
                                    annotation_editor::ImageAnnotationEditor::Setup setup,
                                    QWidget *parent)
{
    setup.media = kestrum::common::NetworkImageInputMedia{request.imageUrl, std::nullopt};
    for (const auto &action : request.editorActions)
        setup.editorActionConfigs.push_back(action);
    auto onMedia = request.onMediaLoaded;
    auto hostMedia = std::move(setup.onImageInfoLoaded);
    setup.onImageInfoLoaded =
        [onMedia,
         hostMedia](const std::optional<annotation_editor::NetworkImageInputMediaInfo> &info) {
            if (hostMedia)
                hostMedia(info);
            if (onMedia)
                onMedia(info ? std::optional(ProjectionImageSize{info->width(), info->height()})
                             : std::nullopt);
        };
    auto callbacks = setup.lifecycleCallbacks.value_or(
        annotation_editor::EditorCubitLifecycleCallbacks<annotation_editor::CommonEditorCubit>{});
    auto hostCreated = std::move(callbacks.onEditorCubitCreated);
    auto onEditor = request.onEditorCreated;
    callbacks.onEditorCubitCreated = [hostCreated,
                                      onEditor](annotation_editor::CommonEditorCubit &editor) {
        if (hostCreated)
            hostCreated(editor);
        if (onEditor)
            onEditor(editor);
    };
    setup.lifecycleCallbacks = std::move(callbacks);
    auto *content = new annotation_editor::ImageAnnotationEditor(std::move(setup), parent);
    content->setObjectName(
        QStringLiteral("hv-datasets-sequences-annotation-editing-popup-content"));
    return content;
}

} // namespace halvane::sequences
