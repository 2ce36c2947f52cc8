#pragma once

#include "halvane/datasets/sequences/view/config/sequence_viewer_configuration.h"
#include "halvane/datasets/sequences/view/listeners/sequence_viewer_listeners.h"
#include "halvane/datasets/sequences/view/providers/sequence_viewer_service_parts.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_context.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_frame_data.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_regions.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_state.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_windows.h"

#include <QWidget>

#include <functional>
#include <memory>

namespace halvane {
class KeyboardShortcutsCubit;
}
namespace halvane::customer_specific::ombrel {
class OmbrelOccTruncUtils;
}

namespace halvane::sequences {

class AnnotationHistoryCubit;
class LidarCalibrationSubmission;
class LidarCalibrationSubmissionCubit;
class LidarSequenceDataLoaderCubit;
class SequenceViewerBody;
class SequenceViewerPlayback;
class SequenceViewerTimelineFooter;
class SequenceViewerPopupHost;
class SequenceTaskSubmission;
class SequenceViewerWidget;

// The lidar calibration save of the calibration editor: the state holder of the submissions
// and the submission that compares with the reference snapshot. Both belong to the viewer.
struct SequenceViewerCalibrationSaving
{
    LidarCalibrationSubmissionCubit *cubit = nullptr;
    LidarCalibrationSubmission *submission = nullptr;
};

// The sequence viewer of a page: makes the viewer state with its real parts, creates the 3D
// components and loaders once, on the first show, and shows the body (loading indicator, then
// the window layout). The window layout and the page regions around the body are made by the
// builders the page gives; they read what they need from context(). Released in the viewer's
// fixed order when the widget goes.
class SequenceViewerWidget final : public QWidget
{
    Q_OBJECT

public:
    struct Options
    {
        SequenceViewerServices services;
        SequenceViewerEnvironment environment; // its parts factory is set by the widget
        SequenceViewerFrameDataServices frameData;
        RelatedImageSpaceDatasetAnnotationsCubitProvider *relatedAnnotations = nullptr;
        // The window layout, made once the first frame is held. Absent: the 3D view of the
        // scene fills it (an empty layout without the 3D canvas).
        std::function<QWidget *(SequenceViewerWidget &viewer, QWidget *parent)> windowLayout;
        // The body lies inside the reusable 3D canvas its 3D views draw through. Off only
        // where no GL view may be shown (offscreen runs).
        bool with3dCanvas = true;
        // The page regions around the body (tool strips, right panel, editor actions).
        // Absent: the body alone.
        std::optional<SequenceViewerRegionInputs> regions;
        // The default window layout's page mode, tools and mode views (the regions' page mode
        // when it has none).
        SequenceViewerWindowsOptions windows;
        // The page frame's shortcut holder; its help then lists the viewer's keys.
        KeyboardShortcutsCubit *shortcuts = nullptr;
        // What the opening page owns and hands the views below the viewer; null or absent
        // where the page has none.
        AnnotationHistoryCubit *annotationHistory = nullptr;
        std::optional<CuboidEditorDependencies> cuboidEditor;
        const customer_specific::ombrel::OmbrelOccTruncUtils *occlusionTruncation = nullptr;
        // What the listener tables read from the page; labels and time tracking default to the
        // frame data's.
        SequenceViewerListenerInputs listeners;
        // Makes the calibration save over the viewer, which becomes the parent of what it makes;
        // absent: the calibration editor's submit is not saved.
        std::function<SequenceViewerCalibrationSaving(SequenceViewerWidget &viewer)>
            makeCalibrationSaving;
    };

    SequenceViewerWidget(std::shared_ptr<const SequenceDetail> sequence,
                         SequenceViewerConfiguration configuration, Options options,
                         QWidget *parent = nullptr);
    ~SequenceViewerWidget() override;

    // The viewer's data record.
    [[nodiscard]] const SequenceViewerData &data() const { return m_state->configuration().data; }
    [[nodiscard]] SequenceViewerState &state() { return *m_state; }
    [[nodiscard]] SequenceViewerServiceParts &parts() { return *m_parts; }
    [[nodiscard]] SequenceViewerFrameData &frameData() { return *m_frameData; }
    [[nodiscard]] SequenceViewerBody *body() const { return m_body; }
    // The 3D canvas around the body; null without one.
    [[nodiscard]] QWidget *canvas() const { return m_canvas; }
    // What the views below the viewer read, current as of this call.
    [[nodiscard]] SequenceViewerContext context() const;
    // The page regions around the body; null without them.
    [[nodiscard]] SequenceViewerRegions *regions() const { return m_regions; }
    // What the viewer was opened with.
    [[nodiscard]] const Options &options() const { return m_options; }
    // True once the components were created (the first show).
    [[nodiscard]] bool componentsCreated() const
    {
        return m_state->initialComponentsInitializationDone;
    }

    // How the viewer ends its task (finish button, popup submits); null until the components
    // exist.
    [[nodiscard]] SequenceTaskSubmission *taskSubmission() const { return m_taskSubmission.get(); }
    // The calibration save; empty without one.
    [[nodiscard]] const SequenceViewerCalibrationSaving &calibrationSaving() const
    {
        return m_calibrationSaving;
    }
    // The page mode now: the page's, else the one the viewer opened with.
    [[nodiscard]] DatasetSequenceDetailPageMode currentPageMode() const;

    // The camera windows' popups (editing, object mask) over this viewer's holders.
    [[nodiscard]] SequenceViewerPopupHost *popupHost() const { return m_popupHost; }

    // Creates the components when not done yet; the first show does it.
    void createComponentsIfNeeded();
    // Frame navigation, playback and the viewer's keys; null until the components exist.
    [[nodiscard]] SequenceViewerPlayback *playback() const { return m_playback; }
    // The timeline under the window layout; null until the components exist.
    [[nodiscard]] SequenceViewerTimelineFooter *timelineFooter() const { return m_timelineFooter; }
    // The listener tables, installed with the components; null before.
    [[nodiscard]] SequenceViewerListeners *listeners() const { return m_listeners.get(); }
    // The editor's selected cuboid, for the camera focus when the page gives none; an empty
    // function while no cuboid editor exists.
    void setEditorSelectedCuboid(std::function<std::optional<SequenceSelectedCuboid>()> selected)
    {
        m_editorSelectedCuboid = std::move(selected);
    }

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    [[nodiscard]] QWidget *makeWindowLayout(QWidget *parent);
    void followLoaderInRegions(LidarSequenceDataLoaderCubit &loader);
    void installListeners();
    void createTaskSubmission();
    [[nodiscard]] SequenceViewerWindowsOptions windowsOptions();

    std::unique_ptr<SequenceViewerServiceParts> m_parts;
    std::unique_ptr<SequenceViewerState> m_state;
    std::unique_ptr<SequenceViewerCreatedHolders> m_created;
    Options m_options;
    SequenceViewerFrameData *m_frameData = nullptr;
    SequenceViewerBody *m_body = nullptr;
    QWidget *m_canvas = nullptr;
    SequenceViewerRegions *m_regions = nullptr;
    SequenceViewerPlayback *m_playback = nullptr;
    SequenceViewerTimelineFooter *m_timelineFooter = nullptr;
    std::unique_ptr<SequenceViewerListeners> m_listeners;
    SequenceViewerPopupHost *m_popupHost = nullptr;
    std::function<std::optional<SequenceSelectedCuboid>()> m_editorSelectedCuboid;
    std::unique_ptr<SequenceTaskSubmission> m_taskSubmission;
    SequenceViewerCalibrationSaving m_calibrationSaving;
};

} // namespace halvane::sequences
