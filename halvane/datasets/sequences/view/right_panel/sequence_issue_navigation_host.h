#pragma once

#include "halvane/datasets/sequence_url/dataset_sequence_query_params.h"
#include "halvane/datasets/sequence_url/image_space_viewports_params_serializer.h"

#include "kestrum_common/lidar/visualization_mode_name.h"
#include "kestrum_common/multi_windows/multi_window_element_definition.h"

#include <QString>
#include <QUrl>
#include <QUuid>

#include <chrono>
#include <functional>
#include <optional>

namespace halvane::sequences {

// A quality issue as the viewer's issue flows read it.
struct SequenceIssueRecord
{
    QUuid uid;
    std::optional<QUuid> objectUid;
    // The page parameters stored with the issue when it was reported.
    std::optional<DatasetSequenceQueryParams> queryParams;
};

// What the right panel's issue flows reach in the viewer: its notifications, navigation guards,
// 3D camera, editors and window layout. The viewer implements it; tests fake it.
class SequenceIssueNavigationHost
{
public:
    virtual ~SequenceIssueNavigationHost() = default;

    // The first and the last loaded frame's index in the sequence; none while nothing loaded.
    [[nodiscard]] virtual std::optional<std::pair<int, int>> loadedFrameRange() const = 0;
    // Asks the viewer's navigation guards whether the frame may change now.
    [[nodiscard]] virtual bool navigationAllowed() = 0;
    // The same for guards that answer later (an editor asking the user): calls decided once.
    virtual void askNavigation(std::function<void(bool allowed)> decided)
    {
        decided(navigationAllowed());
    }
    [[nodiscard]] virtual bool viewerShown() const = 0;
    virtual void showErrorNotification(const QString &title, const QString &message,
                                       std::chrono::milliseconds removeAfter) = 0;
    virtual void showSuccessNotification(const QString &title, const QString &message) = 0;

    virtual void setCameraPosition(std::optional<double> x, std::optional<double> y,
                                   std::optional<double> z) = 0;
    virtual void setCameraRotation(std::optional<double> pitch, std::optional<double> roll,
                                   std::optional<double> yaw) = 0;
    virtual void
    applyVisualizationMode(const kestrum::common::VisualizationModeQueryParamsDefinition &mode) = 0;
    virtual void replaceCameraViewports(const CameraViewports &viewports) = 0;

    // The 3D polyline objects manager knows a polyline with the uid.
    [[nodiscard]] virtual bool knowsPolyline(const QUuid &uid) const = 0;
    // Isolates the polyline in 3D and activates it in the universal editor.
    virtual void isolateAndActivatePolyline(const QUuid &uid) = 0;
    // The cuboid editor holds an editable or active cuboid figure with the tracking uid.
    [[nodiscard]] virtual bool hasCuboidFigure(const QUuid &trackingUid) const = 0;
    virtual void activateCuboidFigure(const QUuid &trackingUid) = 0;
    // Turns on the isolation of the selected cuboid and sets the objects grid layout.
    virtual void enterCuboidGridLayout() = 0;

    // Deletes the issue through the quality-control delete holder.
    virtual void deleteIssue(const QUuid &issueUid) = 0;

    // The app's base address (its origin starts issue links).
    [[nodiscard]] virtual QUrl appBaseUrl() const = 0;
    // The issue's navigation address path (without the origin), as the issue list builds it.
    [[nodiscard]] virtual QString issueNavigationPath(const SequenceIssueRecord &issue) const = 0;
};

} // namespace halvane::sequences
