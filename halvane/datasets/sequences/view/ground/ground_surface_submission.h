#pragma once

#include "kestrum_common/records/small_records.h"

#include <kestrum_ui_kit/colors/ui_kit_enums.h>

#include <QByteArray>
#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace kestrum::common {
class GroundSurface;
}

namespace halvane::sequences {

class GroundReconstructionCubit;
struct LidarSequenceDataLoaderState;

// Uploads the ground file: dataset id, frame key text, file bytes, sequence key.
using GroundSurfaceUpload =
    std::function<QCoro::Task<void>(kestrum::common::DatasetId, QString, QByteArray, QString)>;

// What saving the ground reads from the viewer.
struct GroundSurfaceSubmissionInputs
{
    GroundReconstructionCubit *groundReconstruction = nullptr;
    // The issues of the frame loader's state (loadIssues of it); none when all frames loaded.
    std::function<QStringList()> loadIssues;
    std::optional<kestrum::common::DatasetId> datasetId;
    // The key text of the first frame in view; none without frames.
    std::function<std::optional<QString>()> firstFrameKey;
    QString sequenceKey;
    // The stamp of the whole sequence's current sensor calibration.
    std::function<QString()> fullSequenceCalibrationStamp;
    GroundSurfaceUpload upload;
    // A snackbar of the given kind; by default the window's snackbar host.
    std::function<void(const QString &, kestrum::ui_kit::KsFeedbackVariant)> showSnackbar;
    // Asks to save from an incomplete sequence and answers the choice; by default the
    // confirmation dialog.
    std::function<QCoro::Task<bool>(QStringList)> confirmIncomplete;
};

// The message of the incomplete-ground confirmation, naming the issues joined with " and ".
[[nodiscard]] QString incompleteGroundConfirmationMessage(const QStringList &issues);

// Asks whether to save a ground built from an incomplete sequence; true only for "Save anyway".
[[nodiscard]] QCoro::Task<bool> confirmSaveIncompleteGround(QWidget *context, QStringList issues);

// Saves the ground surface built in the ground editor: refuses an empty or all-unobserved
// surface, asks first when the sequence was loaded only in part, keeps the stamp of a surface
// flagged stale, uploads the file and makes the saved surface the page's.
class GroundSurfaceSubmission final : public QObject
{
    Q_OBJECT

public:
    GroundSurfaceSubmission(GroundSurfaceSubmissionInputs inputs, QWidget *context,
                            QObject *parent = nullptr);

    // The ground editor's submission with the surface of its last ground figure (null when
    // there is none).
    QCoro::Task<void> onUserSubmitsGroundReconstruction(
        std::shared_ptr<const kestrum::common::GroundSurface> surface);
    QCoro::Task<void>
    persistGroundSurface(std::shared_ptr<const kestrum::common::GroundSurface> surface);

    // The loader's issues, the partial load first.
    [[nodiscard]] static QStringList loadIssues(const LidarSequenceDataLoaderState &state);
    [[nodiscard]] static QStringList loadIssues(bool fullSequenceLoaded, int failedFrameCount);

private:
    GroundSurfaceSubmissionInputs m_inputs;
    QPointer<QWidget> m_context;
};

} // namespace halvane::sequences
