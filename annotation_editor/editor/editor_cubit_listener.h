#pragma once

#include "annotation_editor/editor/figure.h"

#include "kestrum_common/lidar/lidar_frame_key.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QObject;

namespace annotation_editor {

class EditorCubit;
class EditorReportSink;
struct EditorCubitState;

// Observes an editor's states from a view: for every state S that follows a state P,
// listen(context, S) is called exactly when listenWhen(P, S) is true. The context is the view
// the listener is attached to; providers above it can be found from it.
class EditorCubitListener
{
public:
    virtual ~EditorCubitListener() = default;

    [[nodiscard]] virtual bool listenWhen(const EditorCubitState &previous,
                                          const EditorCubitState &next) const;
    virtual void listen(QObject &context, const EditorCubitState &state) = 0;
};

using EditorCubitListenerPtr = std::shared_ptr<EditorCubitListener>;

// A listener made of callbacks; without a listen-when callback it hears every state.
class CallbackBasedEditorCubitListener : public EditorCubitListener
{
public:
    using ListenWhen = std::function<bool(const EditorCubitState &, const EditorCubitState &)>;
    using Listen = std::function<void(QObject &, const EditorCubitState &)>;

    explicit CallbackBasedEditorCubitListener(Listen listenCallback,
                                              ListenWhen listenWhenCallback = {});

    // Hears every state and does nothing.
    [[nodiscard]] static std::shared_ptr<CallbackBasedEditorCubitListener> noOp();

    [[nodiscard]] bool listenWhen(const EditorCubitState &previous,
                                  const EditorCubitState &next) const override;
    void listen(QObject &context, const EditorCubitState &state) override;

private:
    Listen m_listenCallback;
    ListenWhen m_listenWhenCallback;
};

// Keeps the figures of the latest editor state: the stored figures followed by the active
// figure tool's figure (duplicates kept). Empty before the first state.
class CurrentFiguresTrackingEditorCubitListener final : public EditorCubitListener
{
public:
    explicit CurrentFiguresTrackingEditorCubitListener(
        std::shared_ptr<EditorReportSink> reports = {});

    void listen(QObject &context, const EditorCubitState &state) override;

    [[nodiscard]] const std::vector<FigurePtr> &currentFigures() const { return m_currentFigures; }

private:
    std::shared_ptr<EditorReportSink> m_reports;
    std::vector<FigurePtr> m_currentFigures;
};

// The lasso editing state of the point-cloud segmentation tool, as the frame-keys listener
// sees it (the tool implements it on that state).
class LassoSegmentationEditingStateKind
{
public:
    virtual ~LassoSegmentationEditingStateKind() = default;
    // The frames its points selection touched, when the selection flow is editing a figure
    // and carries them; none otherwise.
    [[nodiscard]] virtual std::optional<std::vector<kestrum::common::LidarFrameKey>>
    touchedFrameKeys() const = 0;
};

// The holder of the frames changed since the last submit, as the frame-keys listener sees it.
class UpdatedFrameKeysReceiver
{
public:
    static constexpr const char *kProvidedKey = "annotation_editor.UpdatedFrameKeysReceiver";

    virtual ~UpdatedFrameKeysReceiver() = default;
    virtual void updateFrameKeys(const std::vector<kestrum::common::LidarFrameKey> &keys) = 0;
};

// Hands the frames touched by the lasso segmentation tool to the updated-frame-keys holder
// provided above the view, whenever the lasso editing state changes.
class UpdatedFrameKeysListener final : public CallbackBasedEditorCubitListener
{
public:
    UpdatedFrameKeysListener();
};

// Follows an editor's states for a listener until the context dies, keeping the previous
// state for listenWhen (the editor's state at attach time first).
void attachEditorCubitListener(EditorCubit &editor, QObject &context,
                               EditorCubitListenerPtr listener);

} // namespace annotation_editor
