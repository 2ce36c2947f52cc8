#include "halvane/datasets/sequences/cubit/cuboid_related_2d_annotations_cubit.h"

#include "kestrum_common/annotations/model_errors.h"
#include "kestrum_common/annotations/uuid_parser.h"
#include "kestrum_telemetry/kestrum_telemetry_logger.h"

#include <nlohmann/json.hpp>

namespace halvane::sequences {

namespace {

constexpr const char *kCuboidResultUidKey = "cuboid_3d_result_uid";

// The cuboid uid a box names, none when it names none. Throws FormatException for a value
// that is not a UUID text.
std::optional<QUuid> relatedCuboidUidOf(const kestrum::common::Annotation &box)
{
    const auto &metadata = box.fields().metadata;
    if (!metadata)
        return std::nullopt;
    const auto &json = metadata->json();
    const auto found = json.find(kCuboidResultUidKey);
    if (found == json.end() || found->is_null())
        return std::nullopt;
    if (!found->is_string())
        throw kestrum::common::FormatException(std::string(kCuboidResultUidKey) + " is not a text");
    return kestrum::common::uuid_parser::parseNullable(found->get<std::string>());
}

} // namespace

CuboidRelated2dAnnotationsCubit::CuboidRelated2dAnnotationsCubit(
    std::optional<InheritedClassRules> rules, QObject *parent)
    : Cubit(CuboidRelated2dAnnotationsState{}, parent), m_rules(std::move(rules))
{}

void CuboidRelated2dAnnotationsCubit::getRelated2dAnnotationsFrom2dAnnotations(
    const std::vector<kestrum::common::AnnotationPtr> &annotations)
{
    CuboidRelated2dAnnotationsState next;
    try {
        for (const auto &annotation : annotations) {
            if (!annotation || annotation->kind() != kestrum::common::AnnotationKind::box)
                continue;
            if (const auto cuboidUid = relatedCuboidUidOf(*annotation))
                next.related[*cuboidUid].push_back(annotation);
        }
    } catch (const std::exception &error) {
        kestrum::telemetry::debugPrintException(error);
        return;
    }
    if (next == state())
        return;
    // Inherited classes were computed from the previous grouping.
    m_occlusionMemo.clear();
    m_truncationMemo.clear();
    emit(std::move(next));
}

std::vector<kestrum::common::AnnotationPtr>
CuboidRelated2dAnnotationsCubit::boxesOfCuboid(const QUuid &cuboidUid) const
{
    const auto found = state().related.find(cuboidUid);
    return found == state().related.end() ? std::vector<kestrum::common::AnnotationPtr>{}
                                          : found->second;
}

std::optional<QString>
CuboidRelated2dAnnotationsCubit::getInherited2dOcclusionValue(const QUuid &cuboidUid)
{
    if (!m_rules || !m_rules->lowestOcclusion)
        return std::nullopt;
    auto found = m_occlusionMemo.find(cuboidUid);
    if (found == m_occlusionMemo.end())
        found =
            m_occlusionMemo.emplace(cuboidUid, m_rules->lowestOcclusion(boxesOfCuboid(cuboidUid)))
                .first;
    return found->second;
}

std::optional<QString>
CuboidRelated2dAnnotationsCubit::getInherited2dTruncationValue(const QUuid &cuboidUid)
{
    if (!m_rules || !m_rules->lowestTruncation)
        return std::nullopt;
    auto found = m_truncationMemo.find(cuboidUid);
    if (found == m_truncationMemo.end())
        found =
            m_truncationMemo.emplace(cuboidUid, m_rules->lowestTruncation(boxesOfCuboid(cuboidUid)))
                .first;
    return found->second;
}

} // namespace halvane::sequences
