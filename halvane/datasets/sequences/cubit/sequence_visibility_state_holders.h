#pragma once

#include "annotation_editor/editor_3d/settings/viewer_3d_setting_types.h"
#include "kestrum_common/lidar/lidar_frame_key.h"
#include "kestrum_core/state/cubit.h"

#include <QUuid>

#include <QString>

#include <map>
#include <optional>
#include <vector>

namespace halvane::sequences {

// Whether the cuboids of the sequence viewer are drawn.
struct CuboidVisiblityState
{
    bool visible = false;
    bool operator==(const CuboidVisiblityState &) const = default;
};

class CuboidVisiblityCubit final : public kestrum::core::Cubit<CuboidVisiblityState>
{
public:
    explicit CuboidVisiblityCubit(QObject *parent = nullptr);
    void show();
    void toggle();
};

// Whether the 3D polylines are drawn.
struct Polylines4DVisibilityState
{
    bool visible = true;
    bool operator==(const Polylines4DVisibilityState &) const = default;
};

class Polylines4DVisibilityCubit final : public kestrum::core::Cubit<Polylines4DVisibilityState>
{
public:
    explicit Polylines4DVisibilityCubit(QObject *parent = nullptr);
    void toggleVisibility();
};

// How the ego path and vehicle are drawn. Suppression hides them without losing the chosen mode.
struct CarPathVisiblityState
{
    annotation_editor::EgoVisualizationMode mode = annotation_editor::EgoVisualizationMode::sphere;
    bool carModelAvailable = false;
    bool suppressed = false;

    // hidden while suppressed, else the chosen mode.
    [[nodiscard]] annotation_editor::EgoVisualizationMode effectiveMode() const;
    bool operator==(const CarPathVisiblityState &) const = default;
};

// The ego mode's preference text: "hidden", "heading", "sphere" or "model".
[[nodiscard]] QString egoVisualizationModeText(annotation_editor::EgoVisualizationMode mode);
// The mode the viewer starts with: the saved one (texts as above, anything else is none saved),
// model when none is saved and a car model is available, else sphere; a saved model without an
// available car model becomes sphere.
[[nodiscard]] annotation_editor::EgoVisualizationMode
egoVisualizationModeAtStart(const std::optional<QString> &savedText, bool carModelAvailable);

class CarPathVisiblityCubit final : public kestrum::core::Cubit<CarPathVisiblityState>
{
public:
    explicit CarPathVisiblityCubit(QObject *parent = nullptr);
    void setMode(annotation_editor::EgoVisualizationMode mode);
    void setCarModelAvailable(bool available);
    void suppress();
    void unsuppress();
};

// Objects hidden one by one, in the order they were given.
struct IndividualAnnotationsVisibilityState
{
    std::vector<QUuid> hiddenCuboidUids;
    std::vector<QUuid> hiddenPolylineUids;

    // The hidden cuboids followed by the hidden polylines.
    [[nodiscard]] std::vector<QUuid> allHiddenTrackingUids() const;
    bool operator==(const IndividualAnnotationsVisibilityState &) const = default;
};

class IndividualAnnotationsVisibilityCubit final
    : public kestrum::core::Cubit<IndividualAnnotationsVisibilityState>
{
public:
    explicit IndividualAnnotationsVisibilityCubit(QObject *parent = nullptr);
    // Each replaces one set (duplicates dropped, first occurrence kept) and keeps the other.
    void setHiddenCuboidUids(const std::vector<QUuid> &uids);
    void setHiddenPolylineUids(const std::vector<QUuid> &uids);
};

// The camera image panels of the 3D scene: shown or not, their distance in metres and opacity.
struct CameraImagePanelVisibilityState
{
    static constexpr double kMinDistance = 0.5;
    static constexpr double kMaxDistance = 50.0;

    bool visible = false;
    double distance = 5.0;
    double opacity = 0.7;
    bool operator==(const CameraImagePanelVisibilityState &) const = default;
};

class CameraImagePanelVisibilityCubit final
    : public kestrum::core::Cubit<CameraImagePanelVisibilityState>
{
public:
    // The page address's values, or false, 5.0 and 0.7 when absent.
    explicit CameraImagePanelVisibilityCubit(CameraImagePanelVisibilityState initial = {},
                                             QObject *parent = nullptr);
    void toggle();
    void show();
    void hide();
    // Clamped to 0.5 .. 50.
    void setDistance(double distance);
    // Clamped to 0 .. 1.
    void setOpacity(double opacity);
};

// Only the points inside the chunk box (chunk) or the whole map.
enum class ChunkPointsVisualizationMode { chunk, map };

struct ChunkPointsVisualizationState
{
    ChunkPointsVisualizationMode mode = ChunkPointsVisualizationMode::map;
    std::map<kestrum::common::LidarFrameKey, std::vector<int>> chunkPointIndicesPerFrame;
    std::vector<kestrum::common::LidarFrameKey> frameKeys;

    // True once the in-chunk points of every frame are known.
    [[nodiscard]] bool isChunkModeAvailable() const;
    bool operator==(const ChunkPointsVisualizationState &) const = default;
};

class ChunkPointsVisualizationCubit final
    : public kestrum::core::Cubit<ChunkPointsVisualizationState>
{
public:
    explicit ChunkPointsVisualizationCubit(QObject *parent = nullptr);
    void setFrameKeys(std::vector<kestrum::common::LidarFrameKey> frameKeys);
    void setChunkPointIndicesPerFrame(const kestrum::common::LidarFrameKey &frameKey,
                                      std::vector<int> indices);
    void toggleMode();
};

// Whether the chunk box is painted over the camera images. It stays off: no control of the
// viewer turns it on, and the camera overlay paints no chunk box while it is off.
struct ChunkOnImagesState
{
    bool visible = false;
    bool operator==(const ChunkOnImagesState &) const = default;
};

class ChunkOnImagesCubit final : public kestrum::core::Cubit<ChunkOnImagesState>
{
public:
    explicit ChunkOnImagesCubit(QObject *parent = nullptr);
};

} // namespace halvane::sequences
