#pragma once

#include "annotation_editor/lidar/utils/cuboid_render_info.h"

#include "kestrum_common/annotations/annotation_color_mode.h"
#include "scene/math/color.h"

#include <QHash>

#include <memory>

namespace annotation_editor {

// The colour of a cuboid under the current colour mode: by its label, its track's label and
// classification, its object id, its occlusion or truncation class, a traffic light's bulb
// state or one named classification. The traffic-light and classification modes read the
// answers of the colour frame, which the cuboid manager sets only while it writes a frame;
// at any other time they give grey.
class CuboidColorResolver final
{
public:
    struct Tables
    {
        std::optional<CuboidColorTable> labelColors;
        CuboidColorTable occlusionColors;
        CuboidColorTable truncationColors;
    };

    CuboidColorResolver(kestrum::common::AnnotationColorMode mode, Tables tables);

    kestrum::common::AnnotationColorMode colorMode;
    std::optional<CuboidServerColorLookup> serverColorLookup;
    std::optional<kestrum::common::LidarFrameKey> colorFrameKey;

    // Replaces the tracks; object id to track is rebuilt (a later track wins a shared id).
    void setTracks(std::vector<LidarCuboidTrack> tracks);
    void setTrackForObjectId(const QUuid &objectId, std::shared_ptr<const LidarCuboidTrack> track);
    // Keyed by the per-frame cuboid id (result uid).
    void setOcclusionAndTruncationInfo(QHash<QUuid, OcclusionAndTruncationRenderInfo> info);

    [[nodiscard]] scene::Color
    colorOf(const kestrum::common::pointcloud::PointCloudCuboid &cuboid) const;
    [[nodiscard]] const LidarCuboidTrack *trackOf(const QUuid &objectId) const;
    // While on, object colours are kept by name and tracking colours by object id (one lookup a
    // name for a pass over many cuboids whose inputs do not change); turning it on or off forgets
    // them.
    void setRememberObjectColors(bool remember);

    static constexpr std::uint32_t kMissingClassColor = 0xA422E1;

private:
    [[nodiscard]] scene::Color
    objectColor(const kestrum::common::pointcloud::PointCloudCuboid &cuboid) const;
    [[nodiscard]] scene::Color
    labelColor(const kestrum::common::pointcloud::PointCloudCuboid &cuboid) const;
    [[nodiscard]] scene::Color
    trackingColor(const kestrum::common::pointcloud::PointCloudCuboid &cuboid) const;
    [[nodiscard]] scene::Color
    classColor(const kestrum::common::pointcloud::PointCloudCuboid &cuboid, bool occlusion) const;
    [[nodiscard]] scene::Color
    trafficLightColor(const kestrum::common::pointcloud::PointCloudCuboid &cuboid) const;
    [[nodiscard]] scene::Color
    classificationColor(const kestrum::common::pointcloud::PointCloudCuboid &cuboid,
                        const QString &classificationName) const;
    [[nodiscard]] std::optional<QColor> lookup(const QString &name) const;

    Tables m_tables;
    bool m_rememberObjectColors = false;
    mutable QHash<QString, scene::Color> m_objectColors;
    mutable QHash<QUuid, scene::Color> m_trackingColors;
    std::vector<std::shared_ptr<const LidarCuboidTrack>> m_tracks;
    QHash<QUuid, std::shared_ptr<const LidarCuboidTrack>> m_trackByObjectId;
    QHash<QUuid, OcclusionAndTruncationRenderInfo> m_occlusionAndTruncation;
};

// A UI colour as a renderer colour (red, green and blue as fractions of 255).
[[nodiscard]] scene::Color rendererColorOf(const QColor &color);

} // namespace annotation_editor
