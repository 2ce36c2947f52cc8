#pragma once

#include "annotation_editor/editor/editor_action_cubit_state.h"
#include "annotation_editor/editor/editor_cubit.h"
#include "annotation_editor/editor/editor_report_sink.h"

#include "kestrum_core/state/cubit.h"

#include <QCoroTask>
#include <QPointer>

#include <functional>
#include <memory>
#include <utility>

namespace annotation_editor {

// What the editor sees of an editor action, whatever its state class: the editor follows the
// action's states, binds the action to itself and triggers it by key.
class EditorActionCubitBase
{
public:
    virtual ~EditorActionCubitBase() = default;

    // The current state, whole.
    [[nodiscard]] virtual EditorActionStatePtr actionState() const = 0;
    [[nodiscard]] virtual const EditorActionCubitState &baseState() const = 0;
    // Every state published from now on, as the editor stores it, until the context dies.
    virtual kestrum::core::Subscription
    listenToActionStates(QObject *context,
                         std::function<void(const EditorActionStatePtr &)> callback) = 0;
    // Availability follows the editor's states from now on.
    virtual void bindTo(EditorCubit &editor) = 0;
    // The action's work; errors reach the caller.
    virtual QCoro::Task<void> onTriggered() = 0;
    [[nodiscard]] virtual kestrum::core::StateHolder &stateHolder() = 0;
};

// An editor action publishing states of class S (derived from EditorActionCubitState). Once
// bound to an editor, its `isAvailable` is the availability check's answer on every editor
// state; only real changes reach the editor. Closing it ends its subscription to the editor.
template <typename S>
class EditorActionCubit : public kestrum::core::Cubit<S>, public EditorActionCubitBase
{
public:
    using AvailabilityCheck = std::function<bool(const EditorCubitState &)>;

    EditorActionCubit(S initial, AvailabilityCheck availabilityCheck, QObject *parent = nullptr)
        : kestrum::core::Cubit<S>(std::move(initial), parent),
          m_availabilityCheck(std::move(availabilityCheck))
    {}

    // The editor this action is bound to; nullptr before bindTo or once the editor is gone.
    [[nodiscard]] EditorCubit *editorCubit() const { return m_editor.data(); }

    [[nodiscard]] EditorActionStatePtr actionState() const override
    {
        return EditorActionStatePtr(std::make_shared<const S>(this->state()));
    }
    [[nodiscard]] const EditorActionCubitState &baseState() const override { return this->state(); }
    kestrum::core::Subscription
    listenToActionStates(QObject *context,
                         std::function<void(const EditorActionStatePtr &)> callback) override
    {
        return this->listen(context, [callback = std::move(callback)](const S &published) {
            callback(EditorActionStatePtr(std::make_shared<const S>(published)));
        });
    }

    void bindTo(EditorCubit &editor) override
    {
        m_editorSubscription.cancel();
        m_editor = &editor;
        publishAvailability(editor.state());
        m_editorSubscription = editor.listen(this, [this](const EditorCubitState &editorState) {
            publishAvailability(editorState);
        });
    }

    QCoro::Task<void> onTriggered() override { co_return; }
    [[nodiscard]] kestrum::core::StateHolder &stateHolder() override { return *this; }

protected:
    void onClose() override
    {
        m_editorSubscription.cancel();
        kestrum::core::Cubit<S>::onClose();
    }

private:
    void publishAvailability(const EditorCubitState &editorState)
    {
        try {
            S next = this->state();
            next.isAvailable = m_availabilityCheck(editorState);
            this->emit(std::move(next));
        } catch (...) {
            if (m_editor)
                m_editor->reports().reportException(std::current_exception());
        }
    }

    AvailabilityCheck m_availabilityCheck;
    QPointer<EditorCubit> m_editor;
    kestrum::core::Subscription m_editorSubscription;
};

} // namespace annotation_editor
