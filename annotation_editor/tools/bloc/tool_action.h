#pragma once

#include "annotation_editor/editor/value_ptr.h"

#include <QString>
#include <QVariant>

#include <vector>

namespace annotation_editor {

// One action a tool state offers (a chrome button); immutable, compared by value.
class ToolAction
{
public:
    virtual ~ToolAction() = default;
    [[nodiscard]] virtual bool equals(const ToolAction &other) const
    {
        return typeid(*this) == typeid(other);
    }
    [[nodiscard]] virtual QString toText() const;
    [[nodiscard]] QString typeName() const;
};

using ToolActionPtr = ValuePtr<ToolAction>;

// The kinds of tool actions the chrome treats specially; an action class derives from
// ToolAction and from the kinds it is.

// An action that may be offered while it cannot be used (its control is disabled).
class DisablableToolAction
{
public:
    virtual ~DisablableToolAction() = default;
    [[nodiscard]] virtual bool isAvailable() const = 0;
};

// An action with option values; the chosen one goes back through
// EditorCubit::onToolActionOptionSelected.
class ToolActionWithOptions
{
public:
    virtual ~ToolActionWithOptions() = default;
    [[nodiscard]] virtual std::vector<QVariant> options() const = 0;
};

// An action that asks for confirmation first.
class ToolActionWithConfirmation
{
public:
    virtual ~ToolActionWithConfirmation() = default;
    [[nodiscard]] virtual QString confirmationTitle() const = 0;
    [[nodiscard]] virtual QString confirmationMessage() const = 0;
};

// An action class with no fields of its own.
template <typename Derived> class PlainToolActionOf : public ToolAction
{
};

// An action class whose one field is a value compared by equality.
template <typename Derived, typename Value> class ToolActionWithValueOf : public ToolAction
{
public:
    explicit ToolActionWithValueOf(Value value) : m_value(std::move(value)) {}
    [[nodiscard]] const Value &value() const { return m_value; }
    [[nodiscard]] bool equals(const ToolAction &other) const override
    {
        return ToolAction::equals(other) &&
               static_cast<const ToolActionWithValueOf &>(other).m_value == m_value;
    }

private:
    Value m_value;
};

// Finishes the figure; Enter selects it too.
class ToolActionDone final : public ToolAction, public DisablableToolAction
{
public:
    explicit ToolActionDone(bool isAvailable = true) : m_isAvailable(isAvailable) {}
    [[nodiscard]] bool isAvailable() const override { return m_isAvailable; }
    [[nodiscard]] bool equals(const ToolAction &other) const override;
    [[nodiscard]] QString toText() const override;

private:
    bool m_isAvailable;
};

// Completes the current step of a multi-step tool; Enter selects it too.
class ToolActionCompleteStep final : public ToolAction
{
};

// Generic actions several tools offer.
class ToolActionRemoveFigure final : public PlainToolActionOf<ToolActionRemoveFigure>
{
};
class ToolActionSwapDirection final : public PlainToolActionOf<ToolActionSwapDirection>
{
};
class ToolActionCopy final : public PlainToolActionOf<ToolActionCopy>
{
};
class ToolActionStartEditing final : public PlainToolActionOf<ToolActionStartEditing>
{
};
class ToolActionGoBack final : public PlainToolActionOf<ToolActionGoBack>
{
};
class ToolActionInvertSelection final : public PlainToolActionOf<ToolActionInvertSelection>
{
};
class ToolActionSelectNone final : public PlainToolActionOf<ToolActionSelectNone>
{
};
class ToolActionSelectAll final : public PlainToolActionOf<ToolActionSelectAll>
{
};
// Toggles move mode; the value: move mode is on.
class ToolActionToggleMoveMode final : public ToolActionWithValueOf<ToolActionToggleMoveMode, bool>
{
public:
    using ToolActionWithValueOf::ToolActionWithValueOf;
};
// Toggles the selected edges between curved and straight; the value: all of them are curved.
class ToolActionToggleEdgeCurve final
    : public ToolActionWithValueOf<ToolActionToggleEdgeCurve, bool>
{
public:
    using ToolActionWithValueOf::ToolActionWithValueOf;
};

// The configuration that comes with a configured tool action.
class ToolActionConfig
{
public:
    virtual ~ToolActionConfig() = default;
    [[nodiscard]] virtual QString toText() const;
};

[[nodiscard]] QString toolActionText(const ToolActionPtr &action);

} // namespace annotation_editor
