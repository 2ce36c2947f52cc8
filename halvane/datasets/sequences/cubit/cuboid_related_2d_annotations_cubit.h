#pragma once

#include "kestrum_common/annotations/annotation.h"
#include "kestrum_core/state/cubit.h"

#include <QString>
#include <QUuid>

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace halvane::sequences {

struct CuboidRelated2dAnnotationsState
{
    // Cuboid uid -> the 2D boxes made from it, in input order.
    std::map<QUuid, std::vector<kestrum::common::AnnotationPtr>> related;

    bool operator==(const CuboidRelated2dAnnotationsState &) const = default;
};

// The 2D boxes related to each 3D cuboid (through the "cuboid_3d_result_uid" of their
// metadata), and the occlusion and truncation classes a cuboid inherits from them.
class CuboidRelated2dAnnotationsCubit final
    : public kestrum::core::Cubit<CuboidRelated2dAnnotationsState>
{
public:
    // The customer's rules: the lowest class among a cuboid's boxes.
    struct InheritedClassRules
    {
        std::function<QString(const std::vector<kestrum::common::AnnotationPtr> &boxes)>
            lowestOcclusion;
        std::function<QString(const std::vector<kestrum::common::AnnotationPtr> &boxes)>
            lowestTruncation;
    };

    explicit CuboidRelated2dAnnotationsCubit(
        std::optional<InheritedClassRules> rules = std::nullopt, QObject *parent = nullptr);

    // Groups the boxes by cuboid uid and publishes the grouping; boxes without that metadata
    // key are left out. A value that is not a UUID text is reported and nothing is published.
    void getRelated2dAnnotationsFrom2dAnnotations(
        const std::vector<kestrum::common::AnnotationPtr> &annotations);

    // None without rules. Computed at the first request per cuboid and remembered until the
    // grouping changes.
    [[nodiscard]] std::optional<QString> getInherited2dOcclusionValue(const QUuid &cuboidUid);
    [[nodiscard]] std::optional<QString> getInherited2dTruncationValue(const QUuid &cuboidUid);

private:
    [[nodiscard]] std::vector<kestrum::common::AnnotationPtr>
    boxesOfCuboid(const QUuid &cuboidUid) const;

    std::optional<InheritedClassRules> m_rules;
    std::map<QUuid, QString> m_occlusionMemo;
    std::map<QUuid, QString> m_truncationMemo;
};

} // namespace halvane::sequences
