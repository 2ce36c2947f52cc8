#pragma once

#include "halvane/datasets/sequences/view/popups/semseg_editor_frames_content.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QLabel;
class QVBoxLayout;

namespace kestrum::common {
class FrameSelectionAndVisibilityControllerCubit;
struct LidarFrame;
} // namespace kestrum::common

namespace halvane::sequences {

// What the object-mask popup asks of the related image annotations and the mask editor. The
// item's fingerprint changes whenever the item is reloaded or changed. changed() follows every
// change of the related annotations.
class SemsegEditorPopupSource : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    [[nodiscard]] virtual SemsegRelatedItemState relatedState(const QString &imageUrl) const = 0;
    [[nodiscard]] virtual std::optional<QUuid> relatedItemUid(const QString &imageUrl) const = 0;
    [[nodiscard]] virtual std::size_t relatedItemFingerprint(const QString &imageUrl) const = 0;
    virtual void reloadItem(const QUuid &itemUid) = 0;
    // The mask editor (with fresh state holders) for the frame's calibrated image and item.
    [[nodiscard]] virtual QWidget *createEditor(const kestrum::common::LidarFrame &frame,
                                                const kestrum::common::LidarCameraImage &image,
                                                const QUuid &itemUid, QWidget *parent) = 0;

Q_SIGNALS:
    void changed();
};

// The full-window object-mask popup of one camera that follows the frame selection: a new
// frame reloads its image's related item once, and the editor is made anew for every item
// version; otherwise a closable message says what is missing.
class SemsegEditorPopupFramesView final : public QWidget
{
    Q_OBJECT

public:
    SemsegEditorPopupFramesView(kestrum::common::FrameSelectionAndVisibilityControllerCubit &frames,
                                SemsegEditorPopupSource &source,
                                kestrum::common::CameraSensorId sensorId,
                                std::function<void()> close, QWidget *parent = nullptr);

    [[nodiscard]] QString shownMessage() const;
    [[nodiscard]] QWidget *editor() const { return m_editor; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void onFrameChanged();
    void rebuild();
    void showBody(QWidget *body);

    QPointer<kestrum::common::FrameSelectionAndVisibilityControllerCubit> m_frames;
    SemsegEditorPopupSource &m_source;
    kestrum::common::CameraSensorId m_sensorId;
    std::function<void()> m_close;
    std::optional<std::int64_t> m_frameIndex;
    QVBoxLayout *m_body = nullptr;
    QLabel *m_message = nullptr;
    QWidget *m_editor = nullptr;
    QString m_editorKey;
};

} // namespace halvane::sequences
