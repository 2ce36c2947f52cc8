#pragma once

#include "halvane/datasets/sequences/view/saving/lidar_calibration_submission.h"

#include "annotation_editor/editor/figure.h"
#include "kestrum_api/runtime/api_json.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

namespace annotation_editor {
class LidarToLidarCalibrationFigureKind;
class PointCloudPolylineFigure;
} // namespace annotation_editor

namespace halvane::sequences {

class LidarCalibrationSubmissionCubit;

// The calibration of an editor's calibration figure as the submission compares and sends it.
[[nodiscard]] LidarCalibrationEdit
lidarCalibrationEditOf(const annotation_editor::LidarToLidarCalibrationFigureKind &figure);

// The calibrations of the calibration figures among the given ones, in their order.
[[nodiscard]] std::vector<LidarCalibrationEdit>
lidarCalibrationEditsOf(const std::vector<annotation_editor::FigurePtr> &figures);

// The calibration in its wire form: one entry per frame that has parameters, in frame order,
// with "frame_index", the position delta "dx", "dy", "dz", the rotation "qx", "qy", "qz", "qw"
// and under "reference_figures" the planes of the reference figures on that frame.
[[nodiscard]] std::vector<kestrum::api::Json>
lidarCalibrationEntriesJson(const LidarCalibrationEdit &calibration);

// The point-cloud polylines the calibration moves: as they were when the calibration editor
// started, and as the latest calibration change left them.
struct LidarCalibrationReferencePolylines
{
    using Polylines =
        std::vector<std::shared_ptr<const annotation_editor::PointCloudPolylineFigure>>;
    Polylines initial;
    Polylines current;
};

// Sends a calibration through the calibration state holder: the entries of the changed frames,
// then the edits that turn the initial reference polylines into the current ones. Does nothing
// once the holder is gone.
class LidarCalibrationCubitSubmitter final : public LidarCalibrationSubmitter
{
public:
    LidarCalibrationCubitSubmitter(
        LidarCalibrationSubmissionCubit &cubit,
        std::function<LidarCalibrationReferencePolylines()> referencePolylines);

    [[nodiscard]] bool inProgress() const override;
    void submit(const std::set<std::int64_t> &changedFrameIndices,
                const LidarCalibrationEdit &edited) override;

private:
    QPointer<LidarCalibrationSubmissionCubit> m_cubit;
    std::function<LidarCalibrationReferencePolylines()> m_referencePolylines;
};

} // namespace halvane::sequences
