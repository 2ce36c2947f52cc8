#pragma once

#include "annotation_editor/editor/value_ptr.h"

#include "kestrum_common/polygon/polyline2d_vertex.h"

#include <QString>

#include <vector>

namespace annotation_editor {

// An action a handle offers next to itself while selected; immutable, compared by value.
class HandleAction
{
public:
    virtual ~HandleAction() = default;
    [[nodiscard]] virtual bool equals(const HandleAction &other) const
    {
        return typeid(*this) == typeid(other);
    }
    [[nodiscard]] virtual QString toText() const;
};

using HandleActionPtr = ValuePtr<HandleAction>;

// Start moving the vertex.
class MoveHandleAction final : public HandleAction
{
};

// Delete the vertex.
class DeleteHandleAction final : public HandleAction
{
};

// Pick a branch of a vertex with more than one connection to remove.
class DeleteBranchHandleAction final : public HandleAction
{
public:
    explicit DeleteBranchHandleAction(kestrum::common::Polyline2dVertex vertex)
        : m_vertex(std::move(vertex))
    {}
    [[nodiscard]] const kestrum::common::Polyline2dVertex &vertex() const { return m_vertex; }
    [[nodiscard]] bool equals(const HandleAction &other) const override;
    [[nodiscard]] QString toText() const override;

private:
    kestrum::common::Polyline2dVertex m_vertex;
};

// Continue adding vertices from this end of a single line.
class AddMoreVerticesToPolylineWithNoBranchesHandleAction final : public HandleAction
{
};

// A handle that offers actions.
class HasActions
{
public:
    virtual ~HasActions() = default;
    [[nodiscard]] virtual const std::vector<HandleActionPtr> &actions() const = 0;
};

} // namespace annotation_editor
