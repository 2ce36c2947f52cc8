#include "annotation_editor/lidar/bloc/lidar_annotation_projection_visibility_editor_action_cubit.h"

#include "annotation_editor/editor/chrome/editor_layout_presentation.h"

namespace annotation_editor {

namespace {

constexpr char32_t kProjectionCubesGlyph = 0xF1B3;
constexpr char32_t kProjectionSlashGlyph = 0xF715;

} // namespace

LidarAnnotationProjectionVisibilityEditorActionCubit::
    LidarAnnotationProjectionVisibilityEditorActionCubit(QObject *parent)
    : EditorActionCubit(
          LidarAnnotationProjectionVisibilityEditorActionCubitState{},
          [](const EditorCubitState &) { return true; }, parent)
{}

QCoro::Task<void> LidarAnnotationProjectionVisibilityEditorActionCubit::onTriggered()
{
    auto next = state();
    next.isProjectionShown = !next.isProjectionShown;
    emit(std::move(next));
    co_return;
}

EditorActionConfig LidarAnnotationProjectionVisibilityEditorActionCubit::buildEditorActionConfig()
{
    return EditorActionConfig::of<LidarAnnotationProjectionVisibilityEditorActionCubitState>(
        *this, [](const LidarAnnotationProjectionVisibilityEditorActionCubitState &state) {
            auto presentation =
                std::make_shared<IconButtonPresentation>(EditorIcon{kProjectionCubesGlyph});
            if (!state.isProjectionShown)
                presentation->overlayIcon = OverlayIconInfo{EditorIcon{kProjectionSlashGlyph}, {}};
            presentation->tooltip = EditorLayoutElementTooltipInfo{
                (state.isProjectionShown ? QStringLiteral("Hide") : QStringLiteral("Show")) +
                    QStringLiteral(" 3d annotations projection"),
                false};
            return std::make_shared<const EditorActionEditorLayoutElement>(state.actionKey,
                                                                           presentation);
        });
}

} // namespace annotation_editor
