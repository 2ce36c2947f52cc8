#include "annotation_editor/tools/common/undo_redo_history.h"
#include "annotation_editor/tools/lidar_segmentation/segmentation_tool_change.h"

#include <gtest/gtest.h>

#include <string>

namespace annotation_editor {
namespace {

// A change of a string subject that appends (redo) or drops (undo) its own text.
class AppendTextChange final : public UndoRedoChange<std::string>
{
public:
    explicit AppendTextChange(std::string text) : m_text(std::move(text)) {}
    std::string undo(const std::string &current) override
    {
        return current.substr(0, current.size() - m_text.size());
    }
    std::string redo(const std::string &current) override { return current + m_text; }

private:
    std::string m_text;
};

using TextHistory = UndoRedoHistory<UndoRedoChange<std::string>>;

TEST(UndoRedoHistory, WalksBackAndForthAndDropsRedoOnNewChange)
{
    TextHistory history;
    const auto a = std::make_shared<AppendTextChange>("a");
    const auto b = std::make_shared<AppendTextChange>("b");
    const auto c = std::make_shared<AppendTextChange>("c");

    std::string subject = a->redo("");
    history.changeAdded(a);
    subject = b->redo(subject);
    history.changeAdded(b);
    EXPECT_EQ(subject, "ab");

    const auto firstUndo = history.undoRequested();
    EXPECT_EQ(firstUndo, b);
    subject = firstUndo->undo(subject);
    const auto secondUndo = history.undoRequested();
    EXPECT_EQ(secondUndo, a);
    subject = secondUndo->undo(subject);
    EXPECT_EQ(subject, "");
    EXPECT_FALSE(history.canUndo());
    EXPECT_TRUE(history.canRedo());

    const auto redone = history.redoRequested();
    EXPECT_EQ(redone, a); // the same object, not a copy
    subject = redone->redo(subject);
    EXPECT_EQ(subject, "a");
    EXPECT_TRUE(history.canRedo());

    history.changeAdded(c);
    EXPECT_FALSE(history.canRedo());
    EXPECT_EQ(history.doneChanges(), (std::vector<TextHistory::ChangePtr>{a, c}));
    EXPECT_TRUE(history.undoneChanges().empty());
}

TEST(UndoRedoHistory, EmptyListsGiveNullAndChangeNothing)
{
    TextHistory history;
    EXPECT_EQ(history.undoRequested(), nullptr);
    EXPECT_EQ(history.redoRequested(), nullptr);
    EXPECT_FALSE(history.canUndo());
    EXPECT_FALSE(history.canRedo());

    const auto a = std::make_shared<AppendTextChange>("a");
    history.changeAdded(a);
    EXPECT_EQ(history.redoRequested(), nullptr);
    EXPECT_EQ(history.doneChanges(), (std::vector<TextHistory::ChangePtr>{a}));
    EXPECT_TRUE(history.canUndo());
    EXPECT_FALSE(history.canRedo());
}

TEST(UndoRedoHistory, UndoThenRedoRestoresListsAndClearEmptiesBoth)
{
    TextHistory history;
    const auto a = std::make_shared<AppendTextChange>("a");
    const auto b = std::make_shared<AppendTextChange>("b");
    history.changeAdded(a);
    history.changeAdded(b);
    (void)history.undoRequested();
    (void)history.undoRequested();
    (void)history.redoRequested();
    const auto doneBefore = history.doneChanges();
    const auto undoneBefore = history.undoneChanges();

    (void)history.undoRequested();
    (void)history.redoRequested();
    EXPECT_EQ(history.doneChanges(), doneBefore);
    EXPECT_EQ(history.undoneChanges(), undoneBefore);

    history.clear();
    EXPECT_FALSE(history.canUndo());
    EXPECT_FALSE(history.canRedo());
}

class MarkerSegmentationChange final : public SegmentationToolChange
{
public:
    explicit MarkerSegmentationChange(bool lassoPoints) : m_lassoPoints(lassoPoints) {}
    [[nodiscard]] bool addsLassoPoints() const override { return m_lassoPoints; }

private:
    bool m_lassoPoints;
};

TEST(SegmentationChangesHistory, RemoveSelectionHistoryDropsOnlyLassoPointsInBothLists)
{
    SegmentationChangesHistory history;
    const auto add = std::make_shared<MarkerSegmentationChange>(false);
    const auto lasso = std::make_shared<MarkerSegmentationChange>(true);
    const auto subtract = std::make_shared<MarkerSegmentationChange>(false);
    const auto laterLasso = std::make_shared<MarkerSegmentationChange>(true);
    const auto laterEdit = std::make_shared<MarkerSegmentationChange>(false);
    for (const auto &change : {add, lasso, subtract, laterLasso, laterEdit})
        history.changeAdded(change);
    (void)history.undoRequested(); // laterEdit
    (void)history.undoRequested(); // laterLasso

    history.removeSelectionHistory();

    using Changes = std::vector<SegmentationChangesHistory::ChangePtr>;
    EXPECT_EQ(history.doneChanges(), (Changes{add, subtract}));
    EXPECT_EQ(history.undoneChanges(), (Changes{laterEdit}));
}

} // namespace
} // namespace annotation_editor
