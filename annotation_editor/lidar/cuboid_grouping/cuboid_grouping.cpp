#include "annotation_editor/lidar/cuboid_grouping/cuboid_grouping.h"

#include <algorithm>
#include <map>

namespace annotation_editor {

namespace {

const FigureClassificationResult *findCuboidGroupAnswer(const FigureClassificationForest &forest,
                                                        const QString &name)
{
    for (const auto &result : forest) {
        if (result.stationConfig && result.classification().classificationByName == name)
            return &result;
        if (const auto *child = findCuboidGroupAnswer(result.childResults, name))
            return child;
    }
    return nullptr;
}

bool isCuboidGroupFallbackKey(const QString &key)
{
    return key == kCuboidGroupUnclassified || key == kCuboidGroupUnlabeled;
}

} // namespace

QString cuboidGroupKey(const LidarCuboidTrack &cuboid, const CuboidGroupMode &mode)
{
    if (std::holds_alternative<CuboidGroupByLabel>(mode)) {
        if (!cuboid.annotationObject || cuboid.annotationObject->objectName.isEmpty())
            return kCuboidGroupUnlabeled;
        return cuboid.annotationObject->objectName;
    }
    const auto &name = std::get<CuboidGroupByClassification>(mode).classificationName;
    if (name.isEmpty())
        return kCuboidGroupUnclassified;
    const auto *answer = findCuboidGroupAnswer(cuboid.classifications, name);
    return answer ? answer->label.labelName : kCuboidGroupUnclassified;
}

std::vector<CuboidGroup> groupCuboids(const std::vector<LidarCuboidTrack> &cuboids,
                                      const QSet<QUuid> &hiddenCuboidUids,
                                      const CuboidGroupMode &mode)
{
    std::vector<QString> keys;
    std::map<QString, std::vector<LidarCuboidTrack>> byKey;
    for (const auto &cuboid : cuboids) {
        const QString key = cuboidGroupKey(cuboid, mode);
        auto [found, inserted] = byKey.try_emplace(key);
        if (inserted)
            keys.push_back(key);
        found->second.push_back(cuboid);
    }
    std::stable_sort(keys.begin(), keys.end(), [](const QString &a, const QString &b) {
        const bool aFallback = isCuboidGroupFallbackKey(a);
        const bool bFallback = isCuboidGroupFallbackKey(b);
        if (aFallback != bFallback)
            return bFallback;
        if (aFallback)
            return false;
        return QString::compare(a, b, Qt::CaseSensitive) < 0;
    });
    std::vector<CuboidGroup> groups;
    groups.reserve(keys.size());
    for (const auto &key : keys) {
        CuboidGroup group{key, std::move(byKey[key]), 0, 0};
        for (const auto &cuboid : group.cuboids) {
            const auto uid = cuboid.trackingUid();
            if (uid && hiddenCuboidUids.contains(*uid))
                ++group.hiddenCount;
        }
        group.visibleCount = static_cast<int>(group.cuboids.size()) - group.hiddenCount;
        groups.push_back(std::move(group));
    }
    return groups;
}

} // namespace annotation_editor
