#pragma once

#include "annotation_editor/editor/value_ptr.h"

#include <QString>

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

// Finishes the figure; Enter selects it too.
class ToolActionDone final : public ToolAction
{
public:
    explicit ToolActionDone(bool isAvailable = true) : m_isAvailable(isAvailable) {}
    [[nodiscard]] bool isAvailable() const { return m_isAvailable; }
    [[nodiscard]] bool equals(const ToolAction &other) const override;
    [[nodiscard]] QString toText() const override;

private:
    bool m_isAvailable;
};

// Completes the current step of a multi-step tool; Enter selects it too.
class ToolActionCompleteStep final : public ToolAction
{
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
