#pragma once

#include "annotation_editor/editor/value_ptr.h"

#include <QString>

#include <memory>
#include <typeinfo>

namespace annotation_editor {

// The state of one editor action (submit, camera navigation, ...): its key, fixed per action
// class, and whether the chrome offers the action now. Actions add their own fields in a
// subclass derived through `EditorActionStateOf`; the editor keeps every action's state, whole,
// in its own state (`EditorActionStatePtr`), so value equality covers the subclass's fields.
class EditorActionCubitState
{
public:
    EditorActionCubitState() = default;
    EditorActionCubitState(QString actionKey, bool isAvailable)
        : actionKey(std::move(actionKey)), isAvailable(isAvailable)
    {}
    virtual ~EditorActionCubitState() = default;

    QString actionKey;
    bool isAvailable = false;

    // Same class and equal fields.
    [[nodiscard]] virtual bool equals(const EditorActionCubitState &other) const
    {
        return typeid(*this) == typeid(other) && *this == other;
    }
    [[nodiscard]] virtual std::shared_ptr<const EditorActionCubitState> share() const
    {
        return std::make_shared<EditorActionCubitState>(*this);
    }
    // The class name, as reported in messages.
    [[nodiscard]] QString typeName() const;
    [[nodiscard]] virtual QString toText() const;

    bool operator==(const EditorActionCubitState &) const = default;
};

// Gives an action state class its equality over all its fields and its shared copy. Derived
// declares `bool operator==(const Derived &) const = default;`.
template <typename Derived> class EditorActionStateOf : public EditorActionCubitState
{
public:
    using EditorActionCubitState::EditorActionCubitState;

    [[nodiscard]] bool equals(const EditorActionCubitState &other) const override
    {
        return typeid(other) == typeid(Derived) &&
               static_cast<const Derived &>(*this) == static_cast<const Derived &>(other);
    }
    [[nodiscard]] std::shared_ptr<const EditorActionCubitState> share() const override
    {
        return std::make_shared<Derived>(static_cast<const Derived &>(*this));
    }

    bool operator==(const EditorActionStateOf &) const = default;
};

// A plain action state (key and availability only), for actions without fields of their own.
class PlainEditorActionState final : public EditorActionStateOf<PlainEditorActionState>
{
public:
    using EditorActionStateOf::EditorActionStateOf;
    bool operator==(const PlainEditorActionState &) const = default;
};

using EditorActionStatePtr = ValuePtr<EditorActionCubitState>;

[[nodiscard]] QString editorActionStateText(const EditorActionStatePtr &state);

} // namespace annotation_editor
