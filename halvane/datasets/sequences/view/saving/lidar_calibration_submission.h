#pragma once

#include "annotation_editor/lidar/utils/plane_figure_data.h"
#include "annotation_editor/lidar/utils/point_cloud_display_configs.h"

#include <kestrum_ui_kit/colors/ui_kit_enums.h>

#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

class QWidget;

namespace halvane::sequences {

// One reference figure of a lidar-to-lidar calibration: its plane at every frame index that
// has one.
struct LidarCalibrationReferenceFigure
{
    QString uid;
    std::map<int, annotation_editor::Plane3dData> planesByFrame;
};

// The lidar-to-lidar calibration as the submission compares it: the calibration parameters per
// frame index and the reference figures. A plain value, so a copy is a deep copy.
struct LidarCalibrationEdit
{
    annotation_editor::LidarToLidarCalibrationByFrame parametersByFrame;
    std::vector<LidarCalibrationReferenceFigure> referenceFigures;
};

// Whether two parameter values differ, exactly; an absent value differs from a present one.
[[nodiscard]] bool lidarCalibrationValuesDiffer(
    const std::optional<annotation_editor::LidarToLidarFrameCalibrationParams> &first,
    const std::optional<annotation_editor::LidarToLidarFrameCalibrationParams> &second);

// Whether two reference planes differ, exactly; an absent plane differs from a present one.
[[nodiscard]] bool
lidarCalibrationPlanesDiffer(const std::optional<annotation_editor::Plane3dData> &first,
                             const std::optional<annotation_editor::Plane3dData> &second);

// True when a reference figure of `target` is missing from `base` or differs from it at the
// frame index. Run both ways it also finds figures that were removed.
[[nodiscard]] bool
isAnyReferenceFigureInTargetChangedComparedToBase(int frameIndex, const LidarCalibrationEdit &base,
                                                  const LidarCalibrationEdit &target);

[[nodiscard]] bool checkForReferenceFiguresChange(int frameIndex,
                                                  const LidarCalibrationEdit &reference,
                                                  const LidarCalibrationEdit &edited);

// The calibration state holder's side of a submission.
class LidarCalibrationSubmitter
{
public:
    virtual ~LidarCalibrationSubmitter() = default;
    // Either stage (calibrations or reference polylines) of the previous submission still runs.
    [[nodiscard]] virtual bool inProgress() const = 0;
    virtual void submit(const std::set<std::int64_t> &changedFrameIndices,
                        const LidarCalibrationEdit &edited) = 0;
};

// What the calibration submission reads from the viewer.
struct LidarCalibrationSubmissionInputs
{
    std::shared_ptr<LidarCalibrationSubmitter> submitter;
    // The frame indices in view of the sequence, in order.
    std::function<std::vector<int>()> frameIndicesInView;
    // A snackbar of the given kind; by default the window's snackbar host.
    std::function<void(const QString &, kestrum::ui_kit::KsFeedbackVariant)> showSnackbar;
};

// Submits the lidar-to-lidar calibration edited in the calibration editor: only the frames
// whose parameters or reference figures differ from the reference snapshot.
class LidarCalibrationSubmission final : public QObject
{
    Q_OBJECT

public:
    LidarCalibrationSubmission(LidarCalibrationSubmissionInputs inputs, QWidget *context,
                               QObject *parent = nullptr);

    // The calibration editor view's snapshot of what the editing started from.
    void setReferenceSnapshot(std::optional<LidarCalibrationEdit> snapshot);
    [[nodiscard]] const std::optional<LidarCalibrationEdit> &referenceSnapshot() const
    {
        return m_referenceSnapshot;
    }
    [[nodiscard]] const std::optional<LidarCalibrationEdit> &lastSubmitted() const
    {
        return m_lastSubmitted;
    }
    // The submission succeeded: what was sent becomes the snapshot the next one compares with.
    void onSubmissionSucceeded();

    // The calibration figures the editor submitted (all of its figures of that type).
    void onUserSubmitsLidarCalibrationData(const std::vector<LidarCalibrationEdit> &figures);

private:
    LidarCalibrationSubmissionInputs m_inputs;
    QPointer<QWidget> m_context;
    std::optional<LidarCalibrationEdit> m_referenceSnapshot;
    std::optional<LidarCalibrationEdit> m_lastSubmitted;
};

} // namespace halvane::sequences
