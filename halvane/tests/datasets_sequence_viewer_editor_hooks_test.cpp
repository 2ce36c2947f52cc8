#include "halvane/datasets/sequences/view/editors/sequence_editor_holder_hooks.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace {

using halvane::sequences::SequenceEditorHolderHooks;
using Kind = SequenceEditorHolderHooks::Kind;

TEST(SequenceEditorHolderHooks, RecordAndClearOnTheNextTurn)
{
    for (const Kind kind : {Kind::universal, Kind::cuboid, Kind::segmentation}) {
        SCOPED_TRACE(int(kind));
        SequenceEditorHolderHooks hooks;
        QObject holder;
        hooks.onCreated(kind, &holder);
        EXPECT_EQ(hooks.recorded(kind), nullptr) << "deferred";
        QCoreApplication::processEvents();
        EXPECT_EQ(hooks.recorded(kind), &holder);
        hooks.onDisposed(kind, &holder);
        QCoreApplication::processEvents();
        EXPECT_EQ(hooks.recorded(kind), nullptr);
    }
}

TEST(SequenceEditorHolderHooks, CreatedAndDisposedInOneTurnEndsUnrecorded)
{
    SequenceEditorHolderHooks hooks;
    QObject holder;
    hooks.onCreated(Kind::cuboid, &holder);
    hooks.onDisposed(Kind::cuboid, &holder);
    QCoreApplication::processEvents();
    EXPECT_EQ(hooks.recorded(Kind::cuboid), nullptr);
}

TEST(SequenceEditorHolderHooks, AnOlderDisposalNeverClearsANewerHolder)
{
    SequenceEditorHolderHooks hooks;
    QSignalSpy activeChanges(&hooks, &SequenceEditorHolderHooks::activeEditorChanged);
    QObject older;
    QObject newer;
    hooks.onCreated(Kind::cuboid, &older);
    QCoreApplication::processEvents();
    // Switching modes: the new screen's holder is created before the old one is disposed.
    hooks.onCreated(Kind::cuboid, &newer);
    hooks.onDisposed(Kind::cuboid, &older);
    QCoreApplication::processEvents();
    EXPECT_EQ(hooks.recorded(Kind::cuboid), &newer);
    EXPECT_EQ(activeChanges.count(), 3) << "every cuboid creation and disposal notifies";
}

TEST(SequenceEditorHolderHooks, AHolderDeletedWithItsScreenIsClearedAndAnnounced)
{
    // The screens announce the disposal and then delete the holder, before the clear runs:
    // the viewer, which keeps the holder as a plain pointer, must still hear of the clear.
    SequenceEditorHolderHooks hooks;
    QSignalSpy changes(&hooks, &SequenceEditorHolderHooks::recordedChanged);
    auto holder = std::make_unique<QObject>();
    hooks.onCreated(Kind::universal, holder.get());
    QCoreApplication::processEvents();
    ASSERT_EQ(changes.count(), 1);
    hooks.onDisposed(Kind::universal, holder.get());
    holder.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(hooks.recorded(Kind::universal), nullptr);
    EXPECT_EQ(changes.count(), 2);
}

TEST(SequenceEditorHolderHooks, UniversalCreationClearsTheSnapshotAtOnce)
{
    SequenceEditorHolderHooks hooks;
    QSignalSpy cleared(&hooks, &SequenceEditorHolderHooks::referenceCalibrationCleared);
    QSignalSpy recorded(&hooks, &SequenceEditorHolderHooks::universalEditorRecorded);
    QObject holder;
    hooks.onCreated(Kind::universal, &holder);
    EXPECT_EQ(cleared.count(), 1);
    EXPECT_EQ(recorded.count(), 0);
    QCoreApplication::processEvents();
    ASSERT_EQ(recorded.count(), 1);
    EXPECT_EQ(recorded.at(0).at(0).value<QObject *>(), &holder);
}

TEST(SequenceEditorHolderHooks, NothingIsRecordedOnceThePageIsGone)
{
    SequenceEditorHolderHooks hooks;
    QObject holder;
    hooks.onCreated(Kind::segmentation, &holder);
    hooks.setPageShown(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(hooks.recorded(Kind::segmentation), nullptr);
}

} // namespace
