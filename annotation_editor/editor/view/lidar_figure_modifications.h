#pragma once

#include "annotation_editor/editor/figure.h"
#include "annotation_editor/editor/figure_classification_result.h"

#include "kestrum_common/lidar/lidar_frame_key.h"
#include "kestrum_common/polyline/point_cloud_polyline.h"

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace kestrum::api {
struct DatasetObjectEdition;
}

namespace annotation_editor {

class PointCloudPolylineFigure;

// A figure kind the submission has no modification rules for (an unimplemented operation).
class UnsupportedFigureModificationError final : public std::logic_error
{
public:
    explicit UnsupportedFigureModificationError(const QString &figureType)
        : std::logic_error("Unimplemented: no modifications for " + figureType.toStdString())
    {}
};

// What the submission reads of a 3D polyline track (`Polyline3dInstanceFigure`).
class Polyline3dModificationFigureKind
{
public:
    virtual ~Polyline3dModificationFigureKind() = default;
    // One polyline per frame, in the track's frame-map order.
    [[nodiscard]] virtual std::vector<
        std::pair<kestrum::common::LidarFrameKey, kestrum::common::pointcloud::PointCloudPolyline>>
    framePolylines() const = 0;
    [[nodiscard]] virtual const FigureClassificationForest &trackClassifications() const = 0;
    // Whether the figure data and classifications equal the other figure's (selection and
    // other editing state play no part).
    [[nodiscard]] virtual bool sameModificationData(const Figure &other) const = 0;
};

// The classification rules of the 3D polyline tool that the submission uses.
class Polyline3dClassificationDiff
{
public:
    virtual ~Polyline3dClassificationDiff() = default;
    // Frame key text to whether that frame's classifications changed from `original` (none:
    // a new track) to `modified`.
    [[nodiscard]] virtual std::map<QString, bool> frameClassificationChangedByFrameStringKey(
        const FigureClassificationForest *original,
        const FigureClassificationForest &modified) const = 0;
    // The track-level record of a new (no original) or modified track, when there is one.
    [[nodiscard]] virtual std::optional<kestrum::api::DatasetObjectEdition>
    sequenceClassificationUpsert(const Figure &figure, const Figure *original) const = 0;
    [[nodiscard]] virtual std::optional<kestrum::api::DatasetObjectEdition>
    sequenceClassificationDelete(const Figure &figure) const = 0;
};

// For submissions that hold point-cloud polylines only: no 3D polyline track rules apply, so
// nothing changes and no track record is written.
class NoPolyline3dClassificationDiff final : public Polyline3dClassificationDiff
{
public:
    [[nodiscard]] std::map<QString, bool>
    frameClassificationChangedByFrameStringKey(const FigureClassificationForest *,
                                               const FigureClassificationForest &) const override;
    [[nodiscard]] std::optional<kestrum::api::DatasetObjectEdition>
    sequenceClassificationUpsert(const Figure &, const Figure *) const override;
    [[nodiscard]] std::optional<kestrum::api::DatasetObjectEdition>
    sequenceClassificationDelete(const Figure &) const override;
};

// The figure JSON of a point-cloud polyline: its polyline's data JSON with "classifications".
[[nodiscard]] nlohmann::ordered_json
pointCloudPolylineFigureDataJson(const PointCloudPolylineFigure &figure);

struct FigureDiffCallbacks
{
    std::function<void(const FigurePtr &)> removed;
    std::function<void(const FigurePtr &originalFigure, const FigurePtr &modifiedFigure)> modified;
    std::function<void(const FigurePtr &)> added;
};

// Compares by uid: for each old figure in order, removed or (when its modification data
// differs) modified; then every new figure left over is added, in the new list's order. Of two
// new figures sharing an old uid the first is compared and the second is added.
void analyzeFigureDiff(const std::vector<FigurePtr> &newFigures,
                       const std::vector<FigurePtr> &oldFigures,
                       const FigureDiffCallbacks &callbacks);

// The bulk-edition records that turn `baseline` into `submitted`, in the order the comparison
// reports the figures. Frames without an item in `frameKeyToDatasetItemUid` (frame key text to
// dataset item uid) never give a record. Throws UnsupportedFigureModificationError for a figure
// that is neither kind of polyline, and the polyline JSON's error for a polyline without an
// annotation object; nothing is returned then.
[[nodiscard]] std::vector<kestrum::api::DatasetObjectEdition>
getFigureModifications(const std::vector<FigurePtr> &submitted,
                       const std::vector<FigurePtr> &baseline,
                       const Polyline3dClassificationDiff &classificationDiff,
                       const std::map<QString, QString> &frameKeyToDatasetItemUid = {});

} // namespace annotation_editor
