#pragma once

#include "annotation_editor/editor/value_ptr.h"

#include <QString>

#include <memory>

namespace annotation_editor {

// An interactive marker a tool publishes in its state and the canvas draws over the figures.
// Immutable, compared by value: uid, selection, the offered actions (when the handle has
// them), the drawing order, then the class's own members.
class Handle
{
public:
    Handle(QString uid, bool selected) : m_uid(std::move(uid)), m_selected(selected) {}
    virtual ~Handle() = default;

    [[nodiscard]] const QString &uid() const { return m_uid; }
    [[nodiscard]] bool selected() const { return m_selected; }
    // Drawing order on the 2D canvas; handles are drawn in ascending order.
    [[nodiscard]] virtual int handleOrderInUi() const { return 50; }
    [[nodiscard]] QString typeName() const;

    [[nodiscard]] bool equals(const Handle &other) const;
    [[nodiscard]] virtual QString toText() const;

    // A copy with the given selection flag (some classes are never selected).
    [[nodiscard]] virtual std::shared_ptr<const Handle> copyWithSelected(bool selected) const;

protected:
    // The class's own members; `other` is of the same class.
    [[nodiscard]] virtual bool equalsOwnMembers(const Handle &) const { return true; }
    [[nodiscard]] virtual std::shared_ptr<Handle> cloneHandle() const = 0;
    void setSelected(bool selected) { m_selected = selected; }
    void setUid(QString uid) { m_uid = std::move(uid); }

private:
    QString m_uid;
    bool m_selected;
};

using HandlePtr = ValuePtr<Handle>;

// Marks the handles that live in the 3D scene.
class Handle3d : public Handle
{
public:
    using Handle::Handle;
};

// Gives a handle class its copy; Base is Handle, Handle3d or another handle base.
template <typename Derived, typename Base = Handle> class HandleOf : public Base
{
public:
    using Base::Base;

protected:
    [[nodiscard]] std::shared_ptr<Handle> cloneHandle() const override
    {
        return std::make_shared<Derived>(static_cast<const Derived &>(*this));
    }
};

[[nodiscard]] QString handleText(const HandlePtr &handle);

} // namespace annotation_editor
