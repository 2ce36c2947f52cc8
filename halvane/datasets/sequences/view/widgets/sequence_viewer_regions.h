#pragma once

#include "halvane/datasets/sequences/view/right_panel/editor_right_toolbar_tabs.h"
#include "halvane/datasets/sequences/view/right_panel/sequence_issue_form_dialog.h"
#include "halvane/datasets/sequences/view/right_panel/sequence_right_panel_views.h"
#include "halvane/datasets/sequences/view/right_panel/sequence_viewer_issue_host.h"
#include "halvane/datasets/sequences/view/right_panel/sequence_right_panel_stack.h"
#include "halvane/datasets/sequences/view/toolbar/sequence_toolbar.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QVBoxLayout;

namespace annotation_editor {
class CameraControlTypeCubit;
class EquidistantCompressionSettingsCubit;
class PointCloudPolylineRenderingSettingsCubit;
class Viewer3dUserSettingsCubit;
} // namespace annotation_editor
namespace halvane {
class RightPanelCubit;
}

namespace halvane::sequences {

class AnnotationOpacitySource;
class EditorRightToolbar;
class SegmentationTaskSubmitButton;
class SegmentationSubmission;
class SequenceIsolateBoxValue;
class SequenceIssueNavigator;
class SequenceDetailsPageModeCubit;
class SequenceMetricsCubit;
class SequenceViewerWidget;
class SubmitAnnotationsButton;
class TimeTrackingCubit;

// What the page gives the regions around the viewer body: its holders, the signed-in user
// and the actions that open things outside the viewer. Every pointer may be null; the control
// that needs it is then left out (without a right panel holder the right toolbar is empty and
// there is no panel).
struct SequenceViewerRegionInputs
{
    SequenceDetailsPageModeCubit *pageMode = nullptr;
    RightPanelSelectedViewCubit *rightPanelView = nullptr;
    halvane::RightPanelCubit *rightPanel = nullptr;
    // The viewer's own metrics holder when absent.
    SequenceMetricsCubit *metrics = nullptr;
    TimeTrackingCubit *timeTracking = nullptr;
    SequenceToolbarUser user;
    EditorRightToolbarFlags rightToolbarFlags;
    std::function<void()> onCreateIssue;
    std::function<void()> openNavigationTips;
    // The panel views other than the settings; a null result keeps the stack's empty page.
    SequenceViewerRightPanelStack::ViewBuilder panelViews;
    // The segmentation save behind the Save button; none: no Save button.
    SegmentationSubmission *segmentationSubmission = nullptr;
    // The quality-control holder behind the issue form, and the form's view (none: the
    // built-in one). With a holder and no create-issue action, "Create issue" opens the form at
    // the left centre.
    SequenceIssueFormHolder *issueForm = nullptr;
    SequenceIssueFormView issueFormView;
    // Used while panelViews is unset: the panel views' content made elsewhere (side panel,
    // quality control, sequence pages, conversion); an absent one shows a placeholder.
    SequenceRightPanelContent panelContent;
    // Quality control's issue deletion and issue addresses, for the issue flows.
    SequenceIssueHostServices issueServices;
    // Opens the object-mask popup for a cuboid (asked by the labels view).
    std::function<void(const QUuid &cuboidUid)> openObjectMask;
    // Makes the segmentation save from the viewer's holders when none is given (they exist
    // only once the viewer is made); what it makes belongs to the regions.
    std::function<SegmentationSubmission *(SequenceViewerWidget &viewer, QObject *parent)>
        makeSegmentationSubmission;
};

// Whether the editor's Save button belongs to the page mode: the segmentation editor saves
// through it; the other editors submit through their own buttons.
[[nodiscard]] bool sequenceViewerModeHasSaveButton(DatasetSequenceDetailPageMode mode);

// The page regions of the sequence viewer around its body: the tool strip at the left, the
// body with the editor's action row under it, the right panel (only while frames are held, as
// the right panel holder says) and the right toolbar. The left strip is made again when the
// viewer's components change (they exist only after the first show).
class SequenceViewerRegions final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kActionRowHeight = 48;
    static constexpr int kSaveButtonWidth = 100;

    SequenceViewerRegions(SequenceViewerWidget &viewer, SequenceViewerRegionInputs inputs,
                          QWidget *body, QWidget *parent = nullptr);
    ~SequenceViewerRegions() override;

    // Makes the left tool strip again from the viewer's current holders.
    void rebuildLeftToolbar();
    // The right panel is shown only while the loaded sequence holds frames.
    void setFramesHeld(bool held);
    // Puts the footer under the body, above the editor's action row.
    void setFooter(QWidget *footer);

    [[nodiscard]] SequenceToolbar *leftToolbar() const { return m_leftToolbar; }
    [[nodiscard]] EditorRightToolbar *rightToolbar() const { return m_rightToolbar; }
    [[nodiscard]] QWidget *rightPanel() const { return m_panel; }
    [[nodiscard]] SequenceViewerRightPanelStack *rightPanelStack() const { return m_panelStack; }
    [[nodiscard]] QWidget *editorActions() const { return m_actions; }
    [[nodiscard]] SubmitAnnotationsButton *saveButton() const { return m_saveButton; }
    // Present when the host ends tasks (it gave onTaskFinished); null otherwise.
    [[nodiscard]] SegmentationTaskSubmitButton *taskSubmitButton() const
    {
        return m_taskSubmitButton;
    }
    [[nodiscard]] SequenceToolbarInputs leftToolbarInputs() const;
    // The isolate box the editor's selection feeds; its card lies over the 3D space.
    [[nodiscard]] SequenceIsolateBoxValue &isolateBox() const { return *m_isolateBox; }
    // Opens the issue form over the viewer's window; null without a window.
    SequenceIssueFormDialog *openIssueForm(SequenceIssueFormOptions options) const;
    // The issue flows over this viewer and the panel's views made here; null while the page
    // makes the views itself or there is no panel.
    [[nodiscard]] SequenceIssueNavigator *issueNavigator() const { return m_issueNavigator; }
    [[nodiscard]] SequenceRightPanelViews *defaultPanelViews() const { return m_defaultPanelViews; }
    // The segmentation save behind the Save button; null without one.
    [[nodiscard]] SegmentationSubmission *segmentationSubmission() const
    {
        return m_inputs.segmentationSubmission;
    }
    // The projection correction of 3D annotations drawn over camera images.
    [[nodiscard]] annotation_editor::EquidistantCompressionSettingsCubit *
    projectionCorrection() const
    {
        return m_projectionCorrection.get();
    }

private:
    void buildRightPanel();
    void buildEditorActions();
    void renderPanel();
    void renderActions();
    [[nodiscard]] QWidget *buildPanelView(RightPanelSelectedView view, QWidget *parent);

    SequenceViewerWidget &m_viewer;
    SequenceViewerRegionInputs m_inputs;
    std::unique_ptr<annotation_editor::Viewer3dUserSettingsCubit> m_userSettings;
    std::unique_ptr<annotation_editor::CameraControlTypeCubit> m_cameraControlType;
    annotation_editor::PointCloudPolylineRenderingSettingsCubit *m_polylineRendering = nullptr;
    std::unique_ptr<annotation_editor::EquidistantCompressionSettingsCubit> m_projectionCorrection;
    // The app's annotation opacity as the settings panel edits it; none without that holder.
    std::unique_ptr<AnnotationOpacitySource> m_annotationOpacity;
    QWidget *m_leftHost = nullptr;
    QVBoxLayout *m_leftLayout = nullptr;
    QPointer<SequenceToolbar> m_leftToolbar;
    EditorRightToolbar *m_rightToolbar = nullptr;
    QWidget *m_panel = nullptr;
    SequenceViewerRightPanelStack *m_panelStack = nullptr;
    QWidget *m_actions = nullptr;
    SubmitAnnotationsButton *m_saveButton = nullptr;
    SegmentationTaskSubmitButton *m_taskSubmitButton = nullptr;
    bool m_framesHeld = false;
    SequenceIsolateBoxValue *m_isolateBox = nullptr;
    std::unique_ptr<SequenceViewerIssueHost> m_issueHost;
    SequenceIssueNavigator *m_issueNavigator = nullptr;
    SequenceRightPanelViews *m_defaultPanelViews = nullptr;
    void buildDefaultPanelViews();
    QVBoxLayout *m_bodyLayout = nullptr;
};

} // namespace halvane::sequences
