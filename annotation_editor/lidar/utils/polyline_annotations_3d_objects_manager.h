#pragma once

#include "annotation_editor/lidar/utils/polyline_interaction_subjects.h"
#include "annotation_editor/lidar/utils/polyline_object_3d.h"
#include "annotation_editor/lidar/utils/polyline_pending_edge_object_3d.h"

#include <QObject>

#include <memory>
#include <optional>
#include <vector>

namespace annotation_editor {

class PointCloudPolylineRenderingSettingsCubit;

// Keeps the point-cloud polylines in the 3D scene: the focused ("active") polyline with its
// vertex discs, the pending edge while it is drawn, and every other ("non-selected") polyline.
// Hidden polylines stay in the non-selected list, out of the scene, and stay hidden across a
// replacement (matched by tracking uid). Follows the polyline drawing settings holder; colour
// mode and palette change objects in place.
class PolylineAnnotations3dObjectsManager final : public ThreeMeshManager
{
public:
    struct Item
    {
        std::shared_ptr<const PointCloudPolylineFigure> figure;
        bool isSelectableForEdition = true;
    };
    struct Callbacks
    {
        std::function<void(const std::vector<std::shared_ptr<PolylineObject3d>> &)>
            onHiddenPolylineObjects3dChange;
        std::function<void(bool)> onHidePointsUnderPolylinesChanged;
    };

    // The settings holder must outlive the manager or its dispose.
    PolylineAnnotations3dObjectsManager(
        std::optional<kestrum::common::AnnotationColorMode> colorMode,
        PolylineInteractionSubjectsSink interactionSubjects,
        PointCloudPolylineRenderingSettingsCubit &renderingSettings, bool polylinesVisible,
        Callbacks callbacks = {});
    ~PolylineAnnotations3dObjectsManager() override;

    // Puts the current objects in through the scene provider; returns none of its own.
    [[nodiscard]] SceneObjects createInitialScene(const VisualizationSettings &settings) override;
    void dispose() override;

    void replaceNonSelectedPolylines(const std::vector<Item> &items,
                                     const std::optional<QSet<QUuid>> &highlightedPoints = {},
                                     bool showPoints = false);
    void onFocusedPolylineChanged(std::shared_ptr<const PointCloudPolylineFigure> figure);
    void onPendingEdgeOfFocusedPolylineChanged(const std::optional<PolylinePendingEdge3d> &edge);
    void onPolylinesVisibilityChanged(bool visible);
    void isolatePolylineObject3d(const QUuid &trackingUid);
    void hideAllPolylineObjects3d();
    void showAllPolylineObjects3d();
    void changePolylineVisibility(const PointCloudPolylineFigure &figure, bool visible);

    [[nodiscard]] std::shared_ptr<const PointCloudPolylineFigure>
    getPolylineFigureByUid(const QUuid &trackingUid) const;
    // The active figure first, then every non-selected one (hidden ones too).
    [[nodiscard]] std::vector<std::shared_ptr<const PointCloudPolylineFigure>>
    knownPolylines() const;

    [[nodiscard]] std::optional<PolylineEdgeHit>
    raycastActivePolyline(const scene::Raycaster &raycaster) const;
    // The first non-selected polyline in list order that the ray hits (not the nearest).
    [[nodiscard]] std::shared_ptr<const PointCloudPolylineFigure>
    raycastNonSelectedPolyline(const scene::Raycaster &raycaster, bool excludeHidden = false) const;

    void setColorMode(std::optional<kestrum::common::AnnotationColorMode> colorMode);
    void setServerColorLookup(ServerColorLookup lookup);

    [[nodiscard]] const std::vector<std::shared_ptr<PolylineObject3d>> &nonSelected() const
    {
        return m_nonSelected;
    }
    [[nodiscard]] const std::vector<std::shared_ptr<PolylineObject3d>> &hidden() const
    {
        return m_hidden;
    }
    [[nodiscard]] const std::shared_ptr<PolylineObject3d> &activeObject() const { return m_active; }
    [[nodiscard]] const std::shared_ptr<PolylinePendingEdgeObject3d> &pendingEdgeObject() const
    {
        return m_pendingEdge;
    }

private:
    void applyNewRenderingSettings(const PointCloudPolylineRenderingSettingsCubitState &settings);
    void addVisibleNonSelectedToScene();
    void addActiveToScene();
    void addPendingEdgeToScene();
    void removeAllNonSelectedFromScene();
    void setInteractionSubjects(const std::vector<std::shared_ptr<PolylineObject3d>> &objects);
    void reportHidden();
    [[nodiscard]] bool isHidden(const PolylineObject3d *object) const;

    std::optional<kestrum::common::AnnotationColorMode> m_colorMode;
    PolylineInteractionSubjectsSink m_interactionSubjects;
    PointCloudPolylineRenderingSettingsCubitState m_renderingSettings;
    std::unique_ptr<QObject> m_settingsSubscription;
    Callbacks m_callbacks;
    std::shared_ptr<PolylineObject3d> m_active;
    std::shared_ptr<PolylinePendingEdgeObject3d> m_pendingEdge;
    std::vector<std::shared_ptr<PolylineObject3d>> m_nonSelected;
    std::vector<std::shared_ptr<PolylineObject3d>> m_hidden;
    ServerColorLookup m_serverColorLookup;
    bool m_polylinesVisible;
};

} // namespace annotation_editor
