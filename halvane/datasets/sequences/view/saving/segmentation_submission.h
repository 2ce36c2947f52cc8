#pragma once

#include "halvane/datasets/sequences/repository/dataset_sequence_repository.h"

#include "kestrum_common/lidar/lidar_frame_key.h"

#include <annotation_editor/tools/lidar_segmentation/persistent_instance_registry.h>

#include <QCoroTask>
#include <QDateTime>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUuid>

#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <vector>

class QWidget;

namespace kestrum::common {
class LabelsLoaderCubit;
}

namespace halvane::sequences {

class SegmentationSubmissionStatusCubit;
class SequenceDetail;
class TimeTrackingCubit;
class UpdatedFrameKeysCubit;

// The progress callbacks of one save: a file uploaded, a file failed, the file count known.
struct SegmentationUploadProgress
{
    std::function<void()> onFileUploadSuccess;
    std::function<void()> onFileUploadError;
    std::function<void(int)> onFileCountCalculated;
};

using ChunkPointIndicesByFrame =
    std::map<kestrum::common::LidarFrameKey, std::vector<std::int64_t>>;

// What the page's upload function receives for one segmentation save.
struct SegmentationUploadArguments
{
    QString sequenceUid;
    std::vector<SegmentationFigureData> figureDataList;
    std::vector<kestrum::common::LidarFrameKey> frameKeys;
    std::int64_t durationSeconds = 0;
    QDateTime startTime;
    QUuid entryUid;
    SegmentationUploadProgress progress;
    ChunkPointIndicesByFrame chunkPointIndices;
    bool panoptic = false;
    std::optional<QMap<QString, QString>> instanceMap;
};

// How the page's upload ended: no error on success.
struct SegmentationUploadOutcome
{
    std::exception_ptr error;
};

// The page's upload of segmentation labels.
using UploadAnnotationsFunction =
    std::function<QCoro::Task<SegmentationUploadOutcome>(SegmentationUploadArguments)>;

// The upload function of the sequence detail page over the sequence repository. The repository
// and labels loader must outlive every upload started through it.
[[nodiscard]] UploadAnnotationsFunction
uploadAnnotationsThroughRepository(DatasetSequenceRepository &repository,
                                   kestrum::common::LabelsLoaderCubit &labels, QString annotatorUid,
                                   std::optional<QString> sessionUid = std::nullopt,
                                   std::optional<QString> taskUid = std::nullopt);

// The persistent instance ids, as far as a save reads and clears them (the segmentation
// tool's `PersistentInstanceRegistry`).
using SegmentationInstanceRegistry = annotation_editor::SegmentationInstanceRegistry;

// What a segmentation save reads from the viewer.
struct SegmentationSubmissionInputs
{
    QString sequenceUid;
    // Any known label of the sequence is countable.
    bool panoptic = false;
    TimeTrackingCubit *timeTracking = nullptr;
    UpdatedFrameKeysCubit *updatedFrameKeys = nullptr;
    SegmentationSubmissionStatusCubit *submissionStatus = nullptr;
    UploadAnnotationsFunction uploadAnnotations;
    // The segmentation figure data the editor holds now (empty without an editor).
    std::function<std::vector<SegmentationFigureData>()> figureData;
    // The registry of the segmentation editor's tool; null without an editor or tool.
    std::function<SegmentationInstanceRegistry *()> instanceRegistry;
    std::function<ChunkPointIndicesByFrame()> chunkPointIndices;
    // Shows an error notification (title, message); by default the page's notifications.
    std::function<void(const QString &, const QString &)> showError;
};

// Saves the segmentation editor's work through the page's upload function and keeps the
// can-save flag that the Save and finish-task buttons follow. Its traces are debug prints
// beginning "[SegSubmit]".
class SegmentationSubmission final : public QObject
{
    Q_OBJECT

public:
    // `context` is the view whose removal means the page is gone (no notification then).
    SegmentationSubmission(SegmentationSubmissionInputs inputs, QWidget *context,
                           QObject *parent = nullptr);

    [[nodiscard]] static bool isPanopticSequence(const SequenceDetail &sequence);

    [[nodiscard]] bool canSave() const { return m_canSave; }
    void updateCanSave(bool value);

    // The Save button's action: "No data to submit" when the editor holds no figure data.
    QCoro::Task<void> save(SegmentationUploadProgress progress = {});
    // Saves with the tracked time; nothing without figure data. A missing timing batch is
    // started first, so that the work record can be built. False when the save failed.
    QCoro::Task<bool> sendSegmentationLabelsToServer(SegmentationUploadProgress progress = {});
    // One submission; never throws to its caller. False when the upload failed.
    QCoro::Task<bool> submitSegmentation(std::vector<SegmentationFigureData> figureDataList,
                                         std::int64_t durationSeconds, QDateTime startTime,
                                         QUuid entryUid, SegmentationUploadProgress progress = {});

signals:
    void canSaveChanged(bool canSave);

private:
    void showSaveFailure(const std::exception_ptr &error);

    SegmentationSubmissionInputs m_inputs;
    QPointer<QWidget> m_context;
    bool m_canSave = false;
};

} // namespace halvane::sequences
