#pragma once

#include "halvane/datasets/sequences/view/right_panel/sequence_issue_form_dialog.h"
#include "halvane/datasets/sequences/view/right_panel/sequence_issue_navigation_host.h"

#include "kestrum_common/annotations/annotation_color_mode.h"
#include "kestrum_common/lidar/lidar_frame_key.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <set>

namespace kestrum::common {
class FrameSelectionAndVisibilityControllerCubit;
}

namespace halvane::sequences {

class AutoCalibrationCubit;
class CameraCalibrationCubit;
class CuboidMaskRequestFlow;
enum class RightPanelSelectedView;
enum class SequenceViewerLabelsTab;
class SequenceDetail;
class UpdateSequenceLidarCalibrationPermissionsCubit;

// The calibration view's tab.
enum class SequenceCalibrationViewTab { lidarCamera, lidarLidar };

// The viewer's holders the calibration view edits; absent ones leave their control out.
struct SequenceCalibrationHolders
{
    CameraCalibrationCubit *cameraCalibration = nullptr;
    // The switch allowing lidar calibration on the sequence (only with a dataset).
    UpdateSequenceLidarCalibrationPermissionsCubit *lidarCalibrationPermission = nullptr;
    // The service-side auto-calibration of the lidar-to-lidar tab.
    AutoCalibrationCubit *autoCalibration = nullptr;
};

// What the viewer gives the side panel's labels view of the selected frame.
struct SequenceLabelsViewRequest
{
    kestrum::common::LidarFrameKey frame;
    SequenceViewerLabelsTab tab;
    // An object mask of a cuboid is being made: the view's mask entries wait.
    bool objectMaskBusy = false;
};

// How the viewer answers the labels view.
struct SequenceLabelsViewCallbacks
{
    std::function<void()> canSaveChanged;
    std::function<void(const std::set<int> &instanceIds)> mergeCandidatesChanged;
    std::function<void(kestrum::common::AnnotationColorMode mode)> colorModeChanged;
    // Opens the issue form (centred, creating) with these options.
    std::function<void(const SequenceIssueFormOptions &options)> reportIssue;
    std::function<void(SequenceViewerLabelsTab tab)> tabChanged;
    std::function<void(const QUuid &objectUid)> objectIssueTapped;
    std::function<void(const QUuid &cuboidUid)> openObjectMask;
};

// How the viewer answers the issue list.
struct SequenceIssueListCallbacks
{
    std::function<void(const SequenceIssueRecord &issue)> deleteIssue;
    std::function<void(const SequenceIssueRecord &issue)> editIssue;
    std::function<void(const SequenceIssueRecord &issue)> goToIssue;
    std::function<void(const SequenceIssueRecord &issue)> copyLink;
};

// How the viewer answers the metrics view's warnings.
struct SequenceMetricsViewCallbacks
{
    std::function<void(int frameIndex, const QUuid &trackingUid,
                       const std::optional<QString> &cameraId)>
        objectWarning;
    std::function<void(int frameIndex, const QUuid &polylineUid,
                       const std::optional<QString> &windowElementId)>
        polylineWarning;
};

// The panel's views whose content belongs to other parts of the app: the side panel (labels,
// metrics, calibration), quality control (issue list), the sequence pages (history, status
// history, Chain of Causation) and the 3D-to-2D conversion. An absent one shows a placeholder.
struct SequenceRightPanelContent
{
    std::function<QWidget *(const SequenceLabelsViewRequest &, const SequenceLabelsViewCallbacks &,
                            QWidget *parent)>
        labels;
    std::function<QWidget *(const SequenceIssueListCallbacks &, QWidget *parent)> issues;
    std::function<QWidget *(QWidget *parent)> history;
    std::function<QWidget *(const SequenceMetricsViewCallbacks &, QWidget *parent)> metrics;
    std::function<QWidget *(const kestrum::common::LidarFrameKey &frame, QWidget *parent)>
        convert3dTo2d;
    std::function<QWidget *(
        const kestrum::common::LidarFrameKey &frame, const SequenceCalibrationHolders &holders,
        const std::function<void(SequenceCalibrationViewTab)> &tabChanged, QWidget *parent)>
        calibration;
    std::function<QWidget *(QWidget *parent)> statusHistory;
    std::function<QWidget *(QWidget *parent)> cocTimeline;
    // The issue list's first shown issue of an object, and highlighting an issue in it.
    std::function<std::optional<QUuid>(const QUuid &objectUid)> firstIssueOfObject;
    std::function<void(const QUuid &issueUid)> highlightIssue;
};

// What the panel's views read of the viewer and how they reach it.
struct SequenceRightPanelViewInputs
{
    const SequenceDetail *sequence = nullptr;
    kestrum::common::FrameSelectionAndVisibilityControllerCubit *frameSelection = nullptr;
    // The labels view's tab, kept by the viewer.
    SequenceViewerLabelsTab *labelsTab = nullptr;
    SequenceRightPanelContent content;
    // What the calibration view is made over.
    SequenceCalibrationHolders calibration;
    SequenceLabelsViewCallbacks labels;
    SequenceIssueListCallbacks issues;
    SequenceMetricsViewCallbacks metrics;
    // Selects a view of the panel (the object issue tap shows the issues).
    std::function<void(RightPanelSelectedView view)> selectView;
};

// A view made for the selected frame: made again when another frame is selected, empty while
// none is.
class SequenceRightPanelFrameView final : public QWidget
{
    Q_OBJECT

public:
    using Builder = std::function<QWidget *(const kestrum::common::LidarFrameKey &, QWidget *)>;

    SequenceRightPanelFrameView(kestrum::common::FrameSelectionAndVisibilityControllerCubit *frames,
                                Builder builder, QWidget *parent = nullptr);

    [[nodiscard]] QWidget *content() const { return m_content; }
    // Makes the view again for the current frame.
    void rebuild();

private:
    void follow();

    QPointer<kestrum::common::FrameSelectionAndVisibilityControllerCubit> m_frames;
    Builder m_builder;
    std::optional<kestrum::common::LidarFrameKey> m_frame;
    QPointer<QWidget> m_content;
    bool m_built = false;
};

// The right panel's views other than the settings, for the panel's stack. Remembers the
// calibration view's tab.
class SequenceRightPanelViews final : public QObject
{
    Q_OBJECT

public:
    explicit SequenceRightPanelViews(SequenceRightPanelViewInputs inputs,
                                     QObject *parent = nullptr);

    // The view's page; null for the views this does not make (the settings).
    [[nodiscard]] QWidget *build(RightPanelSelectedView view, QWidget *parent);
    [[nodiscard]] SequenceCalibrationViewTab calibrationTab() const { return m_calibrationTab; }
    // The labels view's page (made again on a tab change); null before it was built.
    [[nodiscard]] SequenceRightPanelFrameView *labelsPage() const { return m_labelsPage; }
    // Answers an object issue tap of the labels view.
    void showObjectIssue(const QUuid &objectUid);
    // The labels view's object-mask requests go to the flow when the viewer gives no answer of
    // its own, and the view is made again whenever the flow starts or ends.
    void followObjectMaskFlow(CuboidMaskRequestFlow &flow);

private:
    [[nodiscard]] QWidget *buildLabels(QWidget *parent);

    SequenceRightPanelViewInputs m_inputs;
    SequenceCalibrationViewTab m_calibrationTab = SequenceCalibrationViewTab::lidarLidar;
    QPointer<SequenceRightPanelFrameView> m_labelsPage;
    QPointer<CuboidMaskRequestFlow> m_cuboidMasks;
};

// A small page standing for a view whose content is made elsewhere; its element key ends with
// the view's name.
[[nodiscard]] QWidget *sequenceRightPanelPlaceholder(RightPanelSelectedView view, QWidget *parent);

} // namespace halvane::sequences
