#pragma once

#include "halvane/datasets/sequence_url/cuboid_grid_view_column.h"
#include "halvane/datasets/sequence_url/dataset_sequence_detail_page_mode.h"
#include "halvane/datasets/sequence_url/dataset_sequence_query_params.h"
#include "halvane/datasets/sequence_url/editor_layout_type.h"
#include "halvane/datasets/sequence_url/image_space_viewports_params_serializer.h"
#include "kestrum_common/annotations/annotation_color_mode.h"
#include "kestrum_common/lidar/visualization_mode_name.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QUuid>

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace kestrum::core {
class Clock;
class DebouncedAction;
} // namespace kestrum::core

namespace halvane {

// One change of the sequence page parameters, in order; an empty text removes the parameter.
using DatasetSequenceQueryParamsChange = QList<QPair<DatasetSequenceQueryParam, QString>>;

// The text forms the sequence page writes into its address.
namespace sequence_param_writers {

// Fixed notation with two decimals ("1.50", "-3.00").
[[nodiscard]] QString decimalText(double value);
// Exactly "true" or "false".
[[nodiscard]] QString booleanText(bool value);
// The canonical form without braces; the empty text (removal) for none.
[[nodiscard]] QString uidText(const std::optional<QUuid> &uid);
// Sorted indices as runs "a-b" and singles joined by ","; the empty text for none.
[[nodiscard]] QString hiddenFramesText(std::vector<int> indices);
// Column names in column order joined by ","; the empty text for none.
[[nodiscard]] QString cuboidGridColumnsText(const std::set<CuboidGridViewColumn> &columns);

} // namespace sequence_param_writers

// Writes the sequence page's view changes into its address: every change waits in a queue
// until no further change came for 500 ms on the clock; then the queued changes are applied
// in arrival order to the parameters last written (the opening ones at first), new
// parameters going to the end, and the whole map is published once. Dropping the writer drops
// what is still queued.
class DatasetSequenceQueryParamsWriter final
{
public:
    static constexpr std::chrono::milliseconds kWriteDelay{500};
    using Publish = std::function<void(const DatasetSequenceQueryParams &params)>;

    DatasetSequenceQueryParamsWriter(kestrum::core::Clock &clock,
                                     std::optional<DatasetSequenceQueryParams> opened,
                                     Publish publish);
    ~DatasetSequenceQueryParamsWriter();
    DatasetSequenceQueryParamsWriter(const DatasetSequenceQueryParamsWriter &) = delete;
    DatasetSequenceQueryParamsWriter &operator=(const DatasetSequenceQueryParamsWriter &) = delete;

    // The parameters last published; the opening ones before the first write.
    [[nodiscard]] const std::optional<DatasetSequenceQueryParams> &lastUpdated() const
    {
        return m_lastUpdated;
    }
    [[nodiscard]] bool isPending() const;
    // Queues a change and restarts the wait.
    void update(DatasetSequenceQueryParamsChange change);
    // Drops the queued changes; nothing is published for them.
    void cancel();

    void writeHiddenFrames(std::vector<int> indices);
    void
    writeVisualizationMode(const kestrum::common::VisualizationModeQueryParamsDefinition &mode);
    void writeLidarPointScale(double scale);
    void writeFrame(int frameIndex);
    // Position x, y, z and rotation pitch, yaw, roll.
    void writeCameraState(const std::array<double, 3> &position,
                          const std::array<double, 3> &rotation);
    void writeCuboidVisibility(bool visible);
    // None removes the parameter from the last written map at once and from the next write.
    void writeCuboidTrackingUid(const std::optional<QUuid> &uid);
    void writeIssueUid(const std::optional<QUuid> &uid);
    void writeAnnotationsColorMode(kestrum::common::AnnotationColorMode mode);
    // None (a layout that cannot be written) removes the parameter.
    void writeWindowsLayout(const std::optional<QString> &layoutText);
    void writeCuboidGridColumnVisibility(const std::set<CuboidGridViewColumn> &columns);
    void writeEditorLayoutType(EditorLayoutType type);
    void writeShowPointsOutsideChunk(bool shown);
    void writePointCloudOverlay(bool shown);
    void writePageMode(DatasetSequenceDetailPageMode mode);
    // Merges the reported cameras into the page's viewports and writes the whole map.
    void writeImageSpaceViewports(const CameraViewports &reported);

    // The page's per-camera viewports (seeded from the opening address).
    [[nodiscard]] const CameraViewports &imageSpaceViewports() const { return m_viewports; }
    void mergeImageSpaceViewports(const CameraViewports &viewports);

private:
    void writeOne(DatasetSequenceQueryParam param, QString text);
    void clearNow(DatasetSequenceQueryParam param);
    void flushPending();

    std::optional<DatasetSequenceQueryParams> m_lastUpdated;
    Publish m_publish;
    QList<DatasetSequenceQueryParamsChange> m_pending;
    CameraViewports m_viewports;
    std::unique_ptr<kestrum::core::DebouncedAction> m_debounce;
};

} // namespace halvane
