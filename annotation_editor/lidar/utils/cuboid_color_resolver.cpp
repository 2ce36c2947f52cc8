#include "annotation_editor/lidar/utils/cuboid_color_resolver.h"

#include "annotation_editor/editor/figure_classification_forest_utils.h"

#include <kestrum_ui_kit/colors/ui_kit_colors_for_objects.h>

namespace annotation_editor {

namespace {

using kestrum::common::AnnotationColorMode;
using kestrum::common::pointcloud::PointCloudCuboid;

const QString kCuboidColorUnknownName = QStringLiteral("Unknown");
const QString kCuboidColorUnclassified = QStringLiteral("unclassified");
const QString kCuboidColorTrafficLight = QStringLiteral("traffic_light");
constexpr scene::Color kCuboidColorGrey{0.5f, 0.5f, 0.5f, 1.0f};

scene::Color cuboidColorFromArgb(std::uint32_t argb)
{
    return scene::Color::fromHex(argb & 0xFFFFFFu);
}

} // namespace

scene::Color rendererColorOf(const QColor &color)
{
    return {static_cast<float>(color.red()) / 255.0f, static_cast<float>(color.green()) / 255.0f,
            static_cast<float>(color.blue()) / 255.0f, 1.0f};
}

CuboidColorResolver::CuboidColorResolver(AnnotationColorMode mode, Tables tables)
    : colorMode(mode), m_tables(std::move(tables))
{}

void CuboidColorResolver::setTracks(std::vector<LidarCuboidTrack> tracks)
{
    m_tracks.clear();
    m_trackByObjectId.clear();
    for (auto &track : tracks) {
        auto shared = std::make_shared<const LidarCuboidTrack>(std::move(track));
        for (const auto &entry : shared->frames)
            m_trackByObjectId.insert(entry.cuboid.trackingUid(), shared);
        m_tracks.push_back(std::move(shared));
    }
}

void CuboidColorResolver::setTrackForObjectId(const QUuid &objectId,
                                              std::shared_ptr<const LidarCuboidTrack> track)
{
    m_trackByObjectId.insert(objectId, std::move(track));
}

void CuboidColorResolver::setOcclusionAndTruncationInfo(
    QHash<QUuid, OcclusionAndTruncationRenderInfo> info)
{
    m_occlusionAndTruncation = std::move(info);
}

const LidarCuboidTrack *CuboidColorResolver::trackOf(const QUuid &objectId) const
{
    const auto found = m_trackByObjectId.constFind(objectId);
    return found == m_trackByObjectId.cend() ? nullptr : found->get();
}

std::optional<QColor> CuboidColorResolver::lookup(const QString &name) const
{
    if (!serverColorLookup || !*serverColorLookup)
        return std::nullopt;
    return (*serverColorLookup)(name);
}

scene::Color CuboidColorResolver::colorOf(const PointCloudCuboid &cuboid) const
{
    switch (colorMode) {
    case AnnotationColorMode::object:
    case AnnotationColorMode::byClassification:
    case AnnotationColorMode::source:
        return objectColor(cuboid);
    case AnnotationColorMode::label:
        return labelColor(cuboid);
    case AnnotationColorMode::trackingUid:
        return trackingColor(cuboid);
    case AnnotationColorMode::occlusion:
        return classColor(cuboid, true);
    case AnnotationColorMode::truncation:
        return classColor(cuboid, false);
    case AnnotationColorMode::trafficLightState:
        return trafficLightColor(cuboid);
    case AnnotationColorMode::lanePosition:
        return classificationColor(cuboid, QStringLiteral("lane position"));
    case AnnotationColorMode::brakeLight:
        return classificationColor(cuboid, QStringLiteral("brake light"));
    case AnnotationColorMode::leftTurnSignal:
        return classificationColor(cuboid, QStringLiteral("left turn signal"));
    case AnnotationColorMode::rightTurnSignal:
        return classificationColor(cuboid, QStringLiteral("right turn signal"));
    case AnnotationColorMode::cipv:
        return classificationColor(cuboid, QStringLiteral("Directly in front of ego (CIPV)"));
    }
    return kCuboidColorGrey;
}

void CuboidColorResolver::setRememberObjectColors(bool remember)
{
    m_rememberObjectColors = remember;
    m_objectColors.clear();
    m_trackingColors.clear();
}

scene::Color CuboidColorResolver::trackingColor(const PointCloudCuboid &cuboid) const
{
    const auto &objectId = cuboid.trackingUid();
    if (m_rememberObjectColors) {
        if (const auto found = m_trackingColors.constFind(objectId);
            found != m_trackingColors.cend())
            return *found;
    }
    const auto result =
        rendererColorOf(kestrum::ui_kit::UIKitColorsForObjects::getRandomColorUsingHash(
            objectId.toString(QUuid::WithoutBraces)));
    if (m_rememberObjectColors)
        m_trackingColors.insert(objectId, result);
    return result;
}

scene::Color CuboidColorResolver::objectColor(const PointCloudCuboid &cuboid) const
{
    const QString &name = cuboid.label() ? *cuboid.label() : kCuboidColorUnknownName;
    if (m_rememberObjectColors) {
        if (const auto found = m_objectColors.constFind(name); found != m_objectColors.cend())
            return *found;
    }
    const auto color = lookup(name);
    const auto result =
        rendererColorOf(color ? *color : kestrum::ui_kit::UIKitColorsForObjects::fromName(name));
    if (m_rememberObjectColors)
        m_objectColors.insert(name, result);
    return result;
}

scene::Color CuboidColorResolver::labelColor(const PointCloudCuboid &cuboid) const
{
    const auto *track = trackOf(cuboid.trackingUid());
    std::optional<QString> value;
    if (track && !track->classifications.empty())
        value = track->classifications.front().label.labelName;
    std::optional<QString> objectName;
    if (track && track->annotationObject && !track->annotationObject->objectName.isEmpty())
        objectName = track->annotationObject->objectName;
    const QString label = objectName.value_or(kCuboidColorUnknownName);
    const QString key = value ? label + QLatin1Char('.') + *value : label;
    if (const auto color = lookup(value ? *value : label))
        return rendererColorOf(*color);
    if (m_tables.labelColors) {
        const auto found = m_tables.labelColors->find(key);
        if (found != m_tables.labelColors->end())
            return rendererColorOf(found->second);
    }
    return rendererColorOf(kestrum::ui_kit::UIKitColorsForObjects::fromName(key));
}

scene::Color CuboidColorResolver::classColor(const PointCloudCuboid &cuboid, bool occlusion) const
{
    QString className = kCuboidColorUnclassified;
    if (cuboid.resultUid()) {
        const auto found = m_occlusionAndTruncation.constFind(*cuboid.resultUid());
        if (found != m_occlusionAndTruncation.cend()) {
            const auto &name = occlusion ? found->occlusion : found->truncation;
            if (name)
                className = *name;
        }
    }
    const auto &table = occlusion ? m_tables.occlusionColors : m_tables.truncationColors;
    const auto found = table.find(className);
    if (found == table.end())
        return scene::Color::fromHex(kMissingClassColor);
    return rendererColorOf(found->second);
}

scene::Color CuboidColorResolver::trafficLightColor(const PointCloudCuboid &cuboid) const
{
    const auto *track = trackOf(cuboid.trackingUid());
    if (!track || !track->annotationObject ||
        track->annotationObject->objectName != kCuboidColorTrafficLight || !colorFrameKey)
        return kCuboidColorGrey;
    const auto results = figure_classification_forest_utils::getForFrameOrSequence(
        track->classifications, *colorFrameKey);
    return cuboidColorFromArgb(traffic_light_state_color_utils::getTrafficLightStateColor(results));
}

scene::Color CuboidColorResolver::classificationColor(const PointCloudCuboid &cuboid,
                                                      const QString &classificationName) const
{
    const auto *track = trackOf(cuboid.trackingUid());
    if (!track || !colorFrameKey)
        return kCuboidColorGrey;
    const auto results = figure_classification_forest_utils::getForFrameOrSequence(
        track->classifications, *colorFrameKey);
    const auto found = traffic_light_state_color_utils::findClassificationByNameIgnoreCase(
        results, classificationName);
    if (!found || found->label.labelName.isEmpty())
        return kCuboidColorGrey;
    const QString &value = found->label.labelName;
    if (const auto color = lookup(value))
        return rendererColorOf(*color);
    return rendererColorOf(kestrum::ui_kit::UIKitColorsForObjects::fromName(value));
}

} // namespace annotation_editor
