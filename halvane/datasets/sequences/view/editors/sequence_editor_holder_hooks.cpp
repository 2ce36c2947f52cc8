#include "halvane/datasets/sequences/view/editors/sequence_editor_holder_hooks.h"

namespace halvane::sequences {

SequenceEditorHolderHooks::SequenceEditorHolderHooks(QObject *parent) : QObject(parent) {}

SequenceEditorHolderHooks::Recorded &SequenceEditorHolderHooks::slot(Kind kind)
{
    switch (kind) {
    case Kind::universal:
        return m_universal;
    case Kind::cuboid:
        return m_cuboid;
    case Kind::segmentation:
        break;
    }
    return m_segmentation;
}

QObject *SequenceEditorHolderHooks::recorded(Kind kind) const
{
    return const_cast<SequenceEditorHolderHooks *>(this)->slot(kind).holder.data();
}

void SequenceEditorHolderHooks::onCreated(Kind kind, QObject *holder)
{
    if (kind == Kind::universal)
        Q_EMIT referenceCalibrationCleared();
    QPointer<QObject> created(holder);
    QMetaObject::invokeMethod(
        this,
        [this, kind, created] {
            // A holder disposed within the same turn is never recorded.
            if (!m_pageShown || !created)
                return;
            slot(kind) = {created, created.data()};
            Q_EMIT recordedChanged(kind);
            if (kind == Kind::cuboid)
                Q_EMIT activeEditorChanged();
            if (kind == Kind::universal)
                Q_EMIT universalEditorRecorded(created.data());
        },
        Qt::QueuedConnection);
}

void SequenceEditorHolderHooks::onDisposed(Kind kind, QObject *holder)
{
    // Compared by address: the holder may be gone when the deferred clear runs.
    const QObject *disposed = holder;
    QMetaObject::invokeMethod(
        this,
        [this, kind, disposed] {
            if (!m_pageShown)
                return;
            // By the address kept at recording: the holder itself is usually gone by now.
            auto &recorded = slot(kind);
            if (recorded.address && recorded.address == disposed) {
                recorded = {};
                Q_EMIT recordedChanged(kind);
            }
            if (kind == Kind::cuboid)
                Q_EMIT activeEditorChanged();
        },
        Qt::QueuedConnection);
}

} // namespace halvane::sequences
