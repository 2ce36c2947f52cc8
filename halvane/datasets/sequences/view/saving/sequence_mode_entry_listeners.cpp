#include "halvane/datasets/sequences/view/saving/sequence_mode_entry_listeners.h"

#include "halvane/datasets/sequences/cubit/camera_calibration_cubit.h"
#include "halvane/datasets/sequences/cubit/sequence_details_page_mode_cubit.h"
#include "halvane/datasets/sequences/cubit/sequence_visibility_state_holders.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_notifications.h"

#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace halvane::sequences {

namespace {

bool isCuboidPageMode(DatasetSequenceDetailPageMode mode)
{
    return mode == DatasetSequenceDetailPageMode::editorCuboid ||
           mode == DatasetSequenceDetailPageMode::viewerCuboid;
}

void wrapListenerChild(QWidget *listener, QWidget *child)
{
    auto *layout = new QVBoxLayout(listener);
    layout->setContentsMargins(0, 0, 0, 0);
    if (child)
        layout->addWidget(child);
}

// The translation and rotation of the calibrated camera's current calibration; none without a
// camera under calibration.
std::optional<std::pair<Eigen::Vector3d, Eigen::Vector4d>>
calibratedCameraPose(const CameraCalibrationState &state)
{
    if (!state.cameraUnderCalibration)
        return std::nullopt;
    const auto calibration = state.currentCalibrationDataForSelectedCamera();
    return std::make_pair(calibration.translation(), calibration.rotation());
}

} // namespace

CuboidModeEntryListenerView::CuboidModeEntryListenerView(QWidget *child, Inputs inputs,
                                                         ActiveFrame cuboidEditor, QWidget *parent)
    : QWidget(parent), m_inputs(std::move(inputs)), m_editor(std::move(cuboidEditor)),
      m_previousMode(m_inputs.pageMode->state().currentMode)
{
    wrapListenerChild(this, child);
    m_inputs.pageMode->listen(this, [this](const SequenceDetailsPageModeCubitState &state) {
        const auto previous = m_previousMode;
        m_previousMode = state.currentMode;
        if (isCuboidPageMode(state.currentMode) && !isCuboidPageMode(previous))
            prepare();
    });
}

void CuboidModeEntryListenerView::setCuboidEditor(ActiveFrame cuboidEditor)
{
    const bool hadEditor = static_cast<bool>(m_editor);
    m_editor = std::move(cuboidEditor);
    if (m_editor && !hadEditor && !m_prepared &&
        isCuboidPageMode(m_inputs.pageMode->state().currentMode))
        prepare();
}

void CuboidModeEntryListenerView::prepare()
{
    if (m_inputs.pageMode->state().currentMode == DatasetSequenceDetailPageMode::editorCuboid &&
        m_editor) {
        m_prepared = true;
        const auto active = m_editor();
        const auto keys = m_inputs.loadedFrameKeys ? m_inputs.loadedFrameKeys()
                                                   : std::vector<kestrum::common::LidarFrameKey>{};
        const auto found = active ? std::find(keys.begin(), keys.end(), *active) : keys.end();
        if (found != keys.end() && m_inputs.isolateFrame)
            m_inputs.isolateFrame(*found);
    }
    if (m_inputs.cuboidVisibility)
        m_inputs.cuboidVisibility->show();
    if (m_inputs.overlay)
        m_inputs.overlay->changeComponentsVisibility(true, std::nullopt);
}

SegmentationModeEntryListenerView::SegmentationModeEntryListenerView(QWidget *child, Inputs inputs,
                                                                     QWidget *parent)
    : QWidget(parent), m_inputs(std::move(inputs)),
      m_previousMode(m_inputs.pageMode->state().currentMode)
{
    wrapListenerChild(this, child);
    m_inputs.pageMode->listen(this, [this](const SequenceDetailsPageModeCubitState &state) {
        const auto previous = m_previousMode;
        m_previousMode = state.currentMode;
        if (state.currentMode == DatasetSequenceDetailPageMode::editorSegmentation &&
            previous != DatasetSequenceDetailPageMode::editorSegmentation)
            prepare();
    });
    rebuild();
}

void SegmentationModeEntryListenerView::rebuild()
{
    if (!m_prepared &&
        m_inputs.pageMode->state().currentMode == DatasetSequenceDetailPageMode::editorSegmentation)
        prepare();
}

void SegmentationModeEntryListenerView::prepare()
{
    m_prepared = true;
    if (!m_inputs.segmentationImagePreviews)
        return;
    if (m_inputs.hasSelectedFrame && !m_inputs.hasSelectedFrame() && m_inputs.selectFirstFrame)
        m_inputs.selectFirstFrame();
    if (m_inputs.overlay)
        m_inputs.overlay->setPointCloudEnabled(true);
}

SequenceViewerCameraCalibrationListener::SequenceViewerCameraCalibrationListener(QWidget *child,
                                                                                 Inputs inputs,
                                                                                 QWidget *parent)
    : QWidget(parent), m_inputs(std::move(inputs)),
      m_previous(std::make_shared<CameraCalibrationState>(m_inputs.calibration->state()))
{
    wrapListenerChild(this, child);
    if (!m_inputs.notify) {
        m_inputs.notify = [this](bool success, const QString &title, const QString &message) {
            if (success)
                SequenceViewerNotifications::showSuccessNotification(this, message, title);
            else
                SequenceViewerNotifications::showErrorNotification(this, message, title, true);
        };
    }
    m_inputs.calibration->listen(this, [this](const CameraCalibrationState &state) {
        const auto previous =
            std::exchange(m_previous, std::make_shared<CameraCalibrationState>(state));
        onState(*previous, state);
    });
}

void SequenceViewerCameraCalibrationListener::onState(const CameraCalibrationState &previous,
                                                      const CameraCalibrationState &current)
{
    const bool cameraChanged = previous.cameraUnderCalibration != current.cameraUnderCalibration;
    // 1. Edits of the calibrated camera (exact comparison of all seven components).
    if (current.cameraUnderCalibration &&
        (cameraChanged || calibratedCameraPose(previous) != calibratedCameraPose(current))) {
        const auto pose = calibratedCameraPose(current);
        if (m_inputs.onChange)
            m_inputs.onChange(*current.cameraUnderCalibration, pose->first, pose->second);
    }
    // 2. Leaving calibration.
    if (cameraChanged && !current.cameraUnderCalibration) {
        if (m_inputs.overlay)
            m_inputs.overlay->setPointCloudEnabled(current.pointCloudVisibleBeforeCalibration);
        if (m_inputs.onExit)
            m_inputs.onExit();
    }
    // 3. Entering calibration.
    if (!previous.cameraUnderCalibration && current.cameraUnderCalibration) {
        if (m_inputs.overlay) {
            m_inputs.calibration->storePointCloudVisibilityBeforeCalibration(
                m_inputs.overlay->pointCloudEnabled());
            m_inputs.overlay->changeComponentsVisibility(false, false);
            m_inputs.overlay->setPointCloudEnabled(true);
        }
        if (m_inputs.onEnter)
            m_inputs.onEnter(*current.cameraUnderCalibration);
    }
    // 4. The outcome of saving.
    if (previous.updateCalibrationStatus != current.updateCalibrationStatus) {
        if (current.updateCalibrationStatus.hasData())
            m_inputs.notify(true, QStringLiteral("Calibration saved"),
                            QStringLiteral("Please refresh the page to see the changes"));
        else if (current.updateCalibrationStatus.hasError())
            m_inputs.notify(false, QStringLiteral("Error"),
                            QStringLiteral("Failed to save calibration, please try again"));
    }
}

} // namespace halvane::sequences
