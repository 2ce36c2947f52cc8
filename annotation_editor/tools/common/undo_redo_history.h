#pragma once

#include <memory>
#include <vector>

namespace annotation_editor {

// One recorded edit of a lidar tool, applied to a subject of type S (a figure, figure data or
// surface). `redo` is also how the change is applied the first time. Non-const: some changes
// keep state they save on their first application.
template <typename S> class UndoRedoChange
{
public:
    virtual ~UndoRedoChange() = default;
    // The subject with this change reverted.
    virtual S undo(const S &current) = 0;
    // The subject with this change applied again.
    virtual S redo(const S &current) = 0;
};

// A lidar tool's own undo history: the changes in effect (oldest first) and the undone ones (in
// the order they were undone). It never applies a change: it hands the change back and the
// caller applies it to its subject. The same change object moves between the two lists.
// UI thread only.
template <typename C> class UndoRedoHistory
{
public:
    using ChangePtr = std::shared_ptr<C>;

    virtual ~UndoRedoHistory() = default;

    // Records a change the caller has already applied; the undone changes are dropped.
    void changeAdded(ChangePtr change)
    {
        m_done.push_back(std::move(change));
        m_undone.clear();
    }

    // The change to undo next, moved to the undone list; nullptr (nothing changed) when empty.
    [[nodiscard]] ChangePtr undoRequested()
    {
        if (m_done.empty())
            return nullptr;
        auto change = std::move(m_done.back());
        m_done.pop_back();
        m_undone.push_back(change);
        return change;
    }

    // The change to redo next, moved back to the done list; nullptr (nothing changed) when empty.
    [[nodiscard]] ChangePtr redoRequested()
    {
        if (m_undone.empty())
            return nullptr;
        auto change = std::move(m_undone.back());
        m_undone.pop_back();
        m_done.push_back(change);
        return change;
    }

    [[nodiscard]] bool canUndo() const { return !m_done.empty(); }
    [[nodiscard]] bool canRedo() const { return !m_undone.empty(); }

    void clear()
    {
        m_done.clear();
        m_undone.clear();
    }

    [[nodiscard]] const std::vector<ChangePtr> &doneChanges() const { return m_done; }
    [[nodiscard]] const std::vector<ChangePtr> &undoneChanges() const { return m_undone; }

protected:
    std::vector<ChangePtr> m_done;
    std::vector<ChangePtr> m_undone;
};

} // namespace annotation_editor
