#pragma once

#include "annotation_editor/editor/editor_action_cubit.h"

#include <QObject>

#include <functional>
#include <memory>

class QWidget;

namespace annotation_editor {

class IsolateSelectionEditorActionState final
    : public EditorActionStateOf<IsolateSelectionEditorActionState>
{
public:
    static constexpr auto kActionKey = "IsolateSelectionEditorAction";

    IsolateSelectionEditorActionState() : EditorActionStateOf(kActionKey, false) {}

    bool isolateSelection = false;

    bool operator==(const IsolateSelectionEditorActionState &) const = default;
};

// Whether the editor's tool is the point-cloud segmentation tool, in any of its states.
[[nodiscard]] bool isolateSelectionAvailable(const EditorCubitState &state);

// Shows only the points of the selected segmentation figure while on. Offered while the
// editor's tool is the point-cloud segmentation tool, in any of its states.
class IsolateSelectionEditorActionCubit final
    : public EditorActionCubit<IsolateSelectionEditorActionState>
{
public:
    static constexpr const char *kProvidedKey =
        "annotation_editor.IsolateSelectionEditorActionCubit";

    explicit IsolateSelectionEditorActionCubit(QObject *parent = nullptr);

    // Turns isolation on or off.
    QCoro::Task<void> onTriggered() override;
};

// Provides an isolate-selection action to the widgets below its host (closed with this
// object) and reports every change of its on/off value.
class IsolateSelectionEditorActionCubitProvider final : public QObject
{
public:
    IsolateSelectionEditorActionCubitProvider(QWidget &host,
                                              std::function<void(bool)> onIsolateSelectionChanged);
    ~IsolateSelectionEditorActionCubitProvider() override;

    [[nodiscard]] IsolateSelectionEditorActionCubit &cubit() const { return *m_cubit; }

private:
    std::unique_ptr<IsolateSelectionEditorActionCubit> m_cubit;
    std::function<void(bool)> m_onIsolateSelectionChanged;
    bool m_lastIsolateSelection = false;
};

} // namespace annotation_editor
