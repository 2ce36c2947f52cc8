#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

namespace halvane::sequences {

// The editor state holders that the editor screens of the page modes create and dispose,
// as the viewer records them. Every record and clear lands on the next turn of the event
// loop and only while the page is shown; a disposal clears the record only when it is still
// the disposed holder, so an older holder's disposal never clears a newer one.
class SequenceEditorHolderHooks final : public QObject
{
    Q_OBJECT

public:
    enum class Kind { universal, cuboid, segmentation };
    Q_ENUM(Kind)

    explicit SequenceEditorHolderHooks(QObject *parent = nullptr);

    void onCreated(Kind kind, QObject *holder);
    void onDisposed(Kind kind, QObject *holder);

    [[nodiscard]] QObject *recorded(Kind kind) const;
    // False once the page is gone: deferred records and clears are dropped.
    void setPageShown(bool shown) { m_pageShown = shown; }

Q_SIGNALS:
    // The recorded holder of the kind changed; the viewer rebuilds.
    void recordedChanged(halvane::sequences::SequenceEditorHolderHooks::Kind kind);
    // A cuboid editor came or went (also when its disposal cleared nothing).
    void activeEditorChanged();
    // At once when a universal editor is created: the reference calibration snapshot goes.
    void referenceCalibrationCleared();
    // A universal editor was recorded; the host's hook receives it.
    void universalEditorRecorded(QObject *holder);

private:
    struct Recorded
    {
        QPointer<QObject> holder;
        // Kept apart from the pointer, which turns null when the holder is deleted.
        const QObject *address = nullptr;
    };
    Recorded &slot(Kind kind);

    Recorded m_universal;
    Recorded m_cuboid;
    Recorded m_segmentation;
    bool m_pageShown = true;
};

} // namespace halvane::sequences
