#pragma once

#include "annotation_editor/editor/editor_action_cubit.h"
#include "annotation_editor/editor/figure.h"

#include <optional>

namespace annotation_editor {

// The submit action's state. Every submission sets `submittedFigures` and counts one up, so
// two submissions of equal figures still publish two states.
class SubmitEditorActionState final : public EditorActionStateOf<SubmitEditorActionState>
{
public:
    static constexpr auto kActionKey = "SubmitEditorAction";

    SubmitEditorActionState() : EditorActionStateOf(QString::fromLatin1(kActionKey), false) {}

    std::optional<FigureList> submittedFigures;
    int submissionCount = 0;

    // A copy with the figures submitted and the count one higher.
    [[nodiscard]] SubmitEditorActionState withSubmittedFigures(FigureList figures) const;
    [[nodiscard]] QString toText() const override;

    bool operator==(const SubmitEditorActionState &) const = default;
};

// Submit is offered whenever no figure tool is active or the active one may be left now,
// also with no figures at all.
[[nodiscard]] bool showSubmitWheneverToolCanBeDeactivated(const EditorCubitState &editorState);
// The default check: no active figure tool and at least one figure.
[[nodiscard]] bool submitAvailableWithFiguresAndNoActiveTool(const EditorCubitState &editorState);

// Submits the editor's work: finishes an active figure tool that may be left (keeping its
// figure), waits one event-loop turn so the editor's state holds that figure, then publishes
// the editor's figures. A trigger still waiting when the action is closed publishes nothing.
class SubmitEditorActionCubit final : public EditorActionCubit<SubmitEditorActionState>
{
public:
    static constexpr auto kProvidedKey = "annotation_editor.SubmitEditorActionCubit";

    explicit SubmitEditorActionCubit(AvailabilityCheck availabilityCheck = {},
                                     QObject *parent = nullptr);

    // Throws std::logic_error when the action is not bound to an editor; an error of the
    // finishing step ends the trigger and reaches the caller.
    QCoro::Task<void> onTriggered() override;
};

} // namespace annotation_editor
