#pragma once

#include "halvane/datasets/sequences/view/editors/sequence_editor_holder_hooks.h"
#include "halvane/datasets/sequences/view/editors/sequence_mode_views.h"

#include <annotation_editor/editor/figure.h>

#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

namespace annotation_editor {
class LidarEditorToolsFactory;
}

namespace kestrum::common {
class LabelsLoaderCubit;
}

namespace halvane::sequences {

class SequenceEditorCuboidTool;
class SequenceViewerPlayback;
class SequenceViewerWidget;

// What the editor screens of the page modes are given besides the viewer's parts. Everything
// is optional.
struct SequenceLidarModeViewsInputs
{
    // The tools of the screens (not owned); the empty set of tools when absent.
    annotation_editor::LidarEditorToolsFactory *tools = nullptr;
    // The page's labels; without them the segmentation figure holds no labelled frame.
    kestrum::common::LabelsLoaderCubit *labelsLoader = nullptr;
    // Where the ground and calibration editors send their submitted figures.
    std::function<void(const std::vector<annotation_editor::FigurePtr> &)> onGroundSubmitted;
    std::function<void(const std::vector<annotation_editor::FigurePtr> &)> onCalibrationSubmitted;
};

// The views of the page modes over the viewer's parts: the viewer's 3D view, the segmentation
// editor screen and the universal editor screen (cuboids, read-only in the cuboid viewer
// mode; point-cloud and 3D polylines; ground; lidar-to-lidar calibration). The editor holders
// the screens create are recorded through the hooks and written into the viewer's state; a
// universal editor reaches the page's hook. The cuboid screens hand their work to the cuboid
// editor state manager.
class SequenceLidarModeViews final : public SequenceModeViewFactory
{
public:
    SequenceLidarModeViews(SequenceViewerWidget &viewer, SequenceLidarModeViewsInputs inputs);
    ~SequenceLidarModeViews() override;

    [[nodiscard]] QWidget *buildViewerView(QWidget *parent) override;
    [[nodiscard]] QWidget *buildSegmentationEditorView(const std::map<int, QString> &labelNames,
                                                       QWidget *parent) override;
    [[nodiscard]] QWidget *buildCuboidEditorView(DatasetSequenceDetailPageMode mode,
                                                 QWidget *parent) override;
    [[nodiscard]] QWidget *buildPolylinesEditorView(QWidget *parent) override;
    [[nodiscard]] QWidget *buildGroundEditorView(QWidget *parent) override;
    [[nodiscard]] QWidget *buildCalibrationEditorView(QWidget *parent) override;

    [[nodiscard]] SequenceEditorHolderHooks &hooks() { return m_hooks; }
    [[nodiscard]] annotation_editor::LidarEditorToolsFactory &tools() const { return *m_tools; }
    // The recorded cuboid editor's tool as the viewer reads it; null without a cuboid editor.
    [[nodiscard]] SequenceEditorCuboidTool *cuboidTool() const { return m_cuboidTool.get(); }

private:
    struct UniversalScreen;
    [[nodiscard]] QWidget *buildUniversalView(const UniversalScreen &screen, QWidget *parent);
    void onRecordedChanged(SequenceEditorHolderHooks::Kind kind);
    // Starts moving the stored point-cloud polylines with the calibration, unless it does.
    void initCalibrationPolylineModifier();
    // Gives the viewer the recorded cuboid editor's tool, or takes it back (null).
    void joinCuboidTool(QObject *holder);

    SequenceViewerWidget &m_viewer;
    SequenceLidarModeViewsInputs m_inputs;
    std::unique_ptr<annotation_editor::LidarEditorToolsFactory> m_ownTools;
    annotation_editor::LidarEditorToolsFactory *m_tools = nullptr;
    SequenceEditorHolderHooks m_hooks;
    std::unique_ptr<SequenceEditorCuboidTool> m_cuboidTool;
    QPointer<SequenceViewerPlayback> m_playback;
    bool m_viewerGone = false;
};

} // namespace halvane::sequences
