#include "halvane/datasets/sequences/view/saving/sequence_viewer_calibration_saving.h"

#include "halvane/datasets/sequences/cubit/lidar_calibration_submission_cubit.h"
#include "halvane/datasets/sequences/models/sequence_detail.h"
#include "halvane/datasets/sequences/view/providers/sequence_viewer_part_box.h"
#include "halvane/datasets/sequences/view/saving/lidar_calibration_cubit_submitter.h"
#include "halvane/datasets/sequences/view/saving/lidar_calibration_submission.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_state.h"

#include <annotation_editor/lidar/utils/lidar_to_lidar_calibration_polyline_modifier.h>

#include <QPointer>
#include <QUuid>

#include <memory>
#include <vector>

namespace halvane::sequences {

SequenceViewerCalibrationSaving
makeSequenceViewerCalibrationSaving(SequenceViewerWidget &viewer,
                                    DatasetSequenceRepository *sequences,
                                    kestrum::common::DatasetBulkEditionRepository *bulkEditions)
{
    SequenceViewerCalibrationSaving saving;
    const auto &dataset = viewer.data().datasetOrSliceId;
    if (!sequences || !bulkEditions || !dataset)
        return saving;
    SequenceViewerState &state = viewer.state();
    const SequenceDetail &sequence = state.sequence();
    saving.cubit = new LidarCalibrationSubmissionCubit(
        *bulkEditions, *dataset, *sequences, sequence.fields().uid.toString(QUuid::WithoutBraces),
        &viewer);
    QPointer<SequenceViewerState> stateGuard(&state);
    LidarCalibrationSubmissionInputs inputs;
    inputs.submitter =
        std::make_shared<LidarCalibrationCubitSubmitter>(*saving.cubit, [stateGuard] {
            using annotation_editor::LidarToLidarCalibrationPolylineModifier;
            LidarCalibrationReferencePolylines polylines;
            const auto *modifier =
                stateGuard ? sequenceViewerPart<LidarToLidarCalibrationPolylineModifier>(
                                 stateGuard->calibration.lidarToLidarCalibrationPolylineModifier)
                           : nullptr;
            if (modifier) {
                polylines.initial = modifier->state().initialPolylines;
                polylines.current = modifier->state().currentPolylines;
            }
            return polylines;
        });
    std::vector<int> frameIndices;
    for (const auto &frame : sequence.frames())
        frameIndices.push_back(frame.frameKey().index);
    inputs.frameIndicesInView = [frameIndices] { return frameIndices; };
    saving.submission = new LidarCalibrationSubmission(std::move(inputs), &viewer, &viewer);
    return saving;
}

} // namespace halvane::sequences
