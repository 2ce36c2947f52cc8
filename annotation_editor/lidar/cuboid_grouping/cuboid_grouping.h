#pragma once

#include "annotation_editor/lidar/utils/cuboid_render_info.h"

#include <QSet>
#include <QString>
#include <QUuid>

#include <variant>
#include <vector>

namespace annotation_editor {

// Cuboids grouped by the label of their annotation object.
struct CuboidGroupByLabel
{
    bool operator==(const CuboidGroupByLabel &) const = default;
};

// Cuboids grouped by the value chosen for one classification.
struct CuboidGroupByClassification
{
    QString classificationName;

    bool operator==(const CuboidGroupByClassification &) const = default;
};

using CuboidGroupMode = std::variant<CuboidGroupByLabel, CuboidGroupByClassification>;

// One group of the side panel's cuboid list.
struct CuboidGroup
{
    QString key;
    std::vector<LidarCuboidTrack> cuboids;
    int visibleCount = 0;
    int hiddenCount = 0;

    bool operator==(const CuboidGroup &) const = default;
};

inline const QString kCuboidGroupUnlabeled = QStringLiteral("Unlabeled");
inline const QString kCuboidGroupUnclassified = QStringLiteral("Unclassified");

// The key of one cuboid: its label ("Unlabeled" without one), or the label of the first
// answer, depth first, of the named classification ("Unclassified" without one).
[[nodiscard]] QString cuboidGroupKey(const LidarCuboidTrack &cuboid, const CuboidGroupMode &mode);

// Groups in key order (plain text order, so upper case first), the fallback keys last; the
// cuboids of a group in input order. A cuboid counts as hidden when its tracking uid is in the
// hidden set.
[[nodiscard]] std::vector<CuboidGroup> groupCuboids(const std::vector<LidarCuboidTrack> &cuboids,
                                                    const QSet<QUuid> &hiddenCuboidUids,
                                                    const CuboidGroupMode &mode);

} // namespace annotation_editor
