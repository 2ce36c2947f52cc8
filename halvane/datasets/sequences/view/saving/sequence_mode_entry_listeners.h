#pragma once

#include "halvane/datasets/sequence_url/dataset_sequence_detail_page_mode.h"
#include "halvane/datasets/sequences/view/toolbar/image_overlay_layers.h"

#include "kestrum_common/lidar/lidar_data.h"
#include "kestrum_common/lidar/lidar_frame_key.h"

#include <Eigen/Core>

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace halvane::sequences {

class CameraCalibrationCubit;
class CuboidVisiblityCubit;
class SequenceDetailsPageModeCubit;
struct CameraCalibrationState;

// Prepares the page once when a cuboid mode is entered: isolates the cuboid editor's active
// frame (in the editor mode, once the editor exists) and shows the cuboids in 3D and on the
// camera images. Draws only its child.
class CuboidModeEntryListenerView final : public QWidget
{
    Q_OBJECT

public:
    // The cuboid editor's active frame; an empty function means there is no editor.
    using ActiveFrame = std::function<std::optional<kestrum::common::LidarFrameKey>()>;

    struct Inputs
    {
        SequenceDetailsPageModeCubit *pageMode = nullptr;
        CuboidVisiblityCubit *cuboidVisibility = nullptr;
        CameraImageOverlaySwitches *overlay = nullptr;
        // The frame keys of the sequence's loaded frames, in order.
        std::function<std::vector<kestrum::common::LidarFrameKey>()> loadedFrameKeys;
        std::function<void(const kestrum::common::LidarFrameKey &)> isolateFrame;
    };

    CuboidModeEntryListenerView(QWidget *child, Inputs inputs, ActiveFrame cuboidEditor = {},
                                QWidget *parent = nullptr);

    // A rebuild with the cuboid editor as it is now.
    void setCuboidEditor(ActiveFrame cuboidEditor);
    [[nodiscard]] bool prepared() const { return m_prepared; }

private:
    void prepare();

    Inputs m_inputs;
    ActiveFrame m_editor;
    DatasetSequenceDetailPageMode m_previousMode;
    bool m_prepared = false;
};

// Prepares the page once when the segmentation editor is entered: with image previews on, it
// selects the first frame when none is selected and turns on the point cloud over the camera
// images. Draws only its child.
class SegmentationModeEntryListenerView final : public QWidget
{
    Q_OBJECT

public:
    struct Inputs
    {
        SequenceDetailsPageModeCubit *pageMode = nullptr;
        CameraImageOverlaySwitches *overlay = nullptr;
        std::function<bool()> hasSelectedFrame;
        std::function<void()> selectFirstFrame;
        bool segmentationImagePreviews = false;
    };

    SegmentationModeEntryListenerView(QWidget *child, Inputs inputs, QWidget *parent = nullptr);

    // A rebuild: prepares at once when in the segmentation editor and not prepared yet.
    void rebuild();
    [[nodiscard]] bool prepared() const { return m_prepared; }

private:
    void prepare();

    Inputs m_inputs;
    DatasetSequenceDetailPageMode m_previousMode;
    bool m_prepared = false;
};

// Follows the camera calibration: reports edits of the calibrated camera, entering and leaving
// calibration (switching the overlay to points only and back), and the outcome of saving.
class SequenceViewerCameraCalibrationListener final : public QWidget
{
    Q_OBJECT

public:
    struct Inputs
    {
        CameraCalibrationCubit *calibration = nullptr;
        CameraImageOverlaySwitches *overlay = nullptr;
        std::function<void(const kestrum::common::LidarCameraImage &)> onEnter;
        std::function<void()> onExit;
        std::function<void(const kestrum::common::LidarCameraImage &, const Eigen::Vector3d &,
                           const Eigen::Vector4d &)>
            onChange;
        // A delayed notification: success flag, title, message. By default the page's.
        std::function<void(bool, const QString &, const QString &)> notify;
    };

    SequenceViewerCameraCalibrationListener(QWidget *child, Inputs inputs,
                                            QWidget *parent = nullptr);

private:
    void onState(const CameraCalibrationState &previous, const CameraCalibrationState &current);

    Inputs m_inputs;
    std::shared_ptr<CameraCalibrationState> m_previous;
};

} // namespace halvane::sequences
