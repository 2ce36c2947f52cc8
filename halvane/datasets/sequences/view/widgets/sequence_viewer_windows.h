#pragma once

#include "halvane/datasets/sequences/view/saving/sequence_work_session_popups.h"
#include "halvane/datasets/sequences/view/windows/sequence_3d_space_view.h"
#include "halvane/datasets/sequences/view/windows/sequence_image_space_view.h"
#include "halvane/datasets/sequences/view/windows/sequence_objects_grid.h"

#include "annotation_editor/editor/figure.h"
#include "kestrum_common/lidar/lidar_data.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace annotation_editor {
class LidarEditorToolsFactory;
}

namespace kestrum::common {
class DebugCubit;
class LabelsLoaderCubit;
class MultiWindowView;
} // namespace kestrum::common

namespace halvane::sequences {

class SequenceDetailsPageModeCubit;
class SequenceImageSpaceViewports;
class SequenceModeViewFactory;
class SequenceViewerWidget;

// What the page may give the viewer's windows; everything is optional.
struct SequenceViewerWindowsOptions
{
    // The page mode the 3D window follows; the viewer's starting mode, fixed, when absent.
    SequenceDetailsPageModeCubit *pageMode = nullptr;
    // The tools of the editor screens (not owned); the empty set of tools when absent.
    annotation_editor::LidarEditorToolsFactory *lidarTools = nullptr;
    // The page's labels, for the segmentation editor.
    kestrum::common::LabelsLoaderCubit *labelsLoader = nullptr;
    // Where the ground and calibration editors send their submitted figures.
    std::function<void(const std::vector<annotation_editor::FigurePtr> &)> onGroundSubmitted;
    std::function<void(const std::vector<annotation_editor::FigurePtr> &)> onCalibrationSubmitted;
    // The views of the page modes; the editor screens over the viewer's parts when absent.
    std::shared_ptr<SequenceModeViewFactory> modeViews;
    // The timed work session, read when the 3D window is made: while one runs, the task
    // timeout popup and the session-expiry view watch the editing modes.
    SequenceWorkSession workSession;
    // The submits of the task timeout popup and of the session-expiry view (the viewer's task
    // submission's when the viewer fills them).
    std::function<void()> onTaskTimeoutSubmit;
    std::function<void()> onSessionExpirySubmit;
    // The objects grid window's view; an empty window without it.
    SequenceObjectsGridBuilder objectsGrid;
    // The app's staff debug switches: the navigation approximation's boxes are drawn when
    // they say so.
    const kestrum::common::DebugCubit *debug = nullptr;
};

// The viewer's windows: the multi-window layout of the cameras of the first loaded frame and
// the 3D window, composed once from the page's layout definition and kept in the viewer's
// layout manager, which every later change of the layout is reported from. Windows are made
// the first time they are shown and are never made again by a layout change: the camera
// windows show the image space, the 3D window the 3D space of the page mode.
class SequenceViewerWindows final : public QWidget
{
    Q_OBJECT

public:
    SequenceViewerWindows(SequenceViewerWidget &viewer, SequenceViewerWindowsOptions options,
                          QWidget *parent = nullptr);
    ~SequenceViewerWindows() override;

    // Null when the layout could not be composed (the reason is shown instead).
    [[nodiscard]] kestrum::common::MultiWindowView *layoutView() const { return m_layoutView; }
    // The camera windows made so far, in the order they were made.
    [[nodiscard]] std::vector<SequenceImageSpaceView *> imageWindows() const;
    [[nodiscard]] SequenceImageSpaceView *
    imageWindow(const kestrum::common::CameraSensorId &camera) const;
    // The 3D window's content once made.
    [[nodiscard]] Sequence3dSpaceView *space3d() const { return m_space3d; }
    [[nodiscard]] SequenceImageSpaceViewports &viewports() const { return *m_viewports; }
    [[nodiscard]] SequenceModeViewFactory &modeViews() const { return *m_modeViews; }

Q_SIGNALS:
    // A camera window was made (the first time its window was shown): popups attach here.
    void imageWindowCreated(halvane::sequences::SequenceImageSpaceView *window);
    void space3dCreated(halvane::sequences::Sequence3dSpaceView *space);

private:
    [[nodiscard]] bool has3dData() const;
    [[nodiscard]] QWidget *makeImageWindow(const kestrum::common::CameraSensorId &camera);
    [[nodiscard]] QWidget *make3dWindow();
    // The intensity settings and the isolate box card over the 3D space's view.
    void addSpaceOverlays(Sequence3dSpaceView &space);
    [[nodiscard]] QWidget *makeObjectsGridWindow();
    // The page's preparation on entering a cuboid mode and the segmentation editor, around
    // the 3D window (the segmentation one outside).
    [[nodiscard]] QWidget *wrapInModeEntryListeners(QWidget *space);
    // Follows the camera calibration around the window layout.
    [[nodiscard]] QWidget *wrapInCalibrationListener(QWidget *windows);
    // While a work session runs, the task timeout popup and then the session-expiry view over
    // the editing modes' views.
    [[nodiscard]] QWidget *wrapInTaskTimeoutListener(QWidget *space);
    void showLayoutError(const QString &message);
    // The segmentation editor waits for every frame and for the labels: its view is made
    // again when either arrives.
    void rebuildSegmentationViewWhenReady();

    SequenceViewerWidget &m_viewer;
    SequenceViewerWindowsOptions m_options;
    std::shared_ptr<SequenceModeViewFactory> m_modeViews;
    std::unique_ptr<SequenceImageSpaceViewports> m_viewports;
    kestrum::common::MultiWindowView *m_layoutView = nullptr;
    std::vector<QPointer<SequenceImageSpaceView>> m_imageWindows;
    QPointer<Sequence3dSpaceView> m_space3d;
    std::pair<bool, bool> m_segmentationGate{false, false};
};

// The viewer's default window layout.
[[nodiscard]] QWidget *createSequenceViewerWindows(SequenceViewerWidget &viewer,
                                                   SequenceViewerWindowsOptions options,
                                                   QWidget *parent);

} // namespace halvane::sequences
