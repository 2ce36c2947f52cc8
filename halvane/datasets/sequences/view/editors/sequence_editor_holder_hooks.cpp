#include "halvane/datasets/sequences/view/editors/sequence_editor_holder_hooks.h"

namespace halvane::sequences {

SequenceEditorHolderHooks::SequenceEditorHolderHooks(QObject *parent) : QObject(parent) {}

QPointer<QObject> &SequenceEditorHolderHooks::slot(Kind kind)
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
    return const_cast<SequenceEditorHolderHooks *>(this)->slot(kind).data();
}

void SequenceEditorHolderHooks::onCreated(Kind kind, QObject *holder)
{
    if (kind == Kind::universal)
        Q_EMIT referenceCalibrationCleared();
    QPointer<QObject> created(holder);
    QMetaObject::invokeMethod(
        this,
        [this, kind, created] {
            if (!m_pageShown)
                return;
            slot(kind) = created;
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
            auto &recordedHolder = slot(kind);
            if (recordedHolder && recordedHolder.data() == disposed) {
                recordedHolder = nullptr;
                Q_EMIT recordedChanged(kind);
            }
            if (kind == Kind::cuboid)
                Q_EMIT activeEditorChanged();
        },
        Qt::QueuedConnection);
}

} // namespace halvane::sequences
