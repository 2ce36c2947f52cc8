#pragma once

#include "annotation_editor/editor/editor_action_cubit.h"
#include "annotation_editor/editor_actions/editor_action_config.h"

namespace annotation_editor {

class LidarAnnotationProjectionVisibilityEditorActionCubitState final
    : public EditorActionStateOf<LidarAnnotationProjectionVisibilityEditorActionCubitState>
{
public:
    static constexpr auto kActionKey = "_LidarAnnotationProjectionVisibilityEditorActionCubitState";

    LidarAnnotationProjectionVisibilityEditorActionCubitState()
        : EditorActionStateOf(kActionKey, true)
    {}

    bool isProjectionShown = true;

    bool
    operator==(const LidarAnnotationProjectionVisibilityEditorActionCubitState &) const = default;
};

// Whether the projection of 3D annotations is shown in the sequence viewer's annotation popup;
// available in every editor state, not saved.
class LidarAnnotationProjectionVisibilityEditorActionCubit final
    : public EditorActionCubit<LidarAnnotationProjectionVisibilityEditorActionCubitState>
{
public:
    explicit LidarAnnotationProjectionVisibilityEditorActionCubit(QObject *parent = nullptr);

    // Flips the projection's visibility.
    QCoro::Task<void> onTriggered() override;

    // A cubes icon button, crossed by a slash while the projection is hidden; its tooltip
    // offers to hide or show the projection.
    [[nodiscard]] EditorActionConfig buildEditorActionConfig();
};

} // namespace annotation_editor
