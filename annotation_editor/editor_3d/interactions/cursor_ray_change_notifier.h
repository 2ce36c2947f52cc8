#pragma once

#include "scene/core/raycaster.h"

#include <QObject>
#include <QPointF>
#include <QString>

#include <optional>
#include <vector>

namespace annotation_editor {

class CameraRenderingInfo;
class PointCloudApproximationForNavigationRaycasting;

// The two switches of the cursor ray feature.
struct CursorRayFeatureConfig
{
    bool featureEnabled = true;
    bool showIntersectionOnlyOnImages = true;
};

// A ray the user pinned (copies taken when pinned).
struct PersistentRay
{
    scene::Vec3 origin = scene::Vec3::Zero();
    scene::Vec3 direction = scene::Vec3::Zero();
    bool operator==(const PersistentRay &) const = default;
};

// The ray under the mouse cursor in the 3D view or a camera image, its hit on the point-cloud
// approximation and the rays the user pinned. Owned by the sequence viewer page; changed()
// fires after every change.
class CursorRayChangeNotifier final : public QObject
{
    Q_OBJECT
public:
    // The source text of the 3D view; camera images use their sensor id.
    static inline const QString kViewer3dSource = QStringLiteral("Viewer3d");
    // The page provides it to its views (provideToTree); the 3D viewer finds it above itself.
    static constexpr const char *kProvidedKey = "annotation_editor.CursorRayChangeNotifier";

    explicit CursorRayChangeNotifier(QObject *parent = nullptr);

    // The notifier's own ray, updated in place.
    [[nodiscard]] const scene::Ray &ray() const { return m_raycaster.ray; }
    [[nodiscard]] const std::optional<QString> &raySource() const { return m_raySource; }
    [[nodiscard]] const std::optional<scene::Vec3> &navigationIntersection() const
    {
        return m_navigationIntersection;
    }
    [[nodiscard]] const CursorRayFeatureConfig &featureConfig() const { return m_featureConfig; }
    [[nodiscard]] int persistentRaysRevision() const { return m_persistentRaysRevision; }
    // A copy of the pinned rays, oldest first.
    [[nodiscard]] std::vector<PersistentRay> persistentRays() const { return m_persistentRays; }

    // Not owned; set by the sequence viewer once it built the approximation (or cleared).
    void setNavigationApproximation(PointCloudApproximationForNavigationRaycasting *approximation)
    {
        m_navigationApproximation = approximation;
    }

    void onMouseHoversCamera(const CameraRenderingInfo &camera, const QPointF &position,
                             const QString &source);
    void removeRay();
    // False (and nothing changes) without a current ray.
    bool persistCurrentRay();
    void clearAllPersistentRays();

    [[nodiscard]] bool shouldRenderRayIn3d() const;
    [[nodiscard]] bool shouldRenderRayOnImages() const;
    void changeFeatureEnabled(bool value);
    void changeShowIntersectionOnlyOnImages(bool value);

Q_SIGNALS:
    void changed();

private:
    [[nodiscard]] std::optional<scene::Vec3> intersectNavigationObjects();

    scene::Raycaster m_raycaster;
    std::optional<QString> m_raySource;
    std::optional<scene::Vec3> m_navigationIntersection;
    CursorRayFeatureConfig m_featureConfig;
    std::vector<PersistentRay> m_persistentRays;
    int m_persistentRaysRevision = 0;
    PointCloudApproximationForNavigationRaycasting *m_navigationApproximation = nullptr;
};

} // namespace annotation_editor
