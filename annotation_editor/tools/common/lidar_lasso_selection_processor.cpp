#include "annotation_editor/tools/common/lidar_lasso_selection_processor.h"

#include "annotation_editor/lidar/utils/point_cloud_perf_debug.h"
#include "annotation_editor/tools/polygon/polygon_figure_with_mutable_list.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>

namespace annotation_editor {

LidarLassoSelectionProcessor::LidarLassoSelectionProcessor(LidarPointsInSelectionFinder &finder)
    : m_finder(finder)
{}

SelectionResult LidarLassoSelectionProcessor::onSelectionConfirmed(
    bool checkIfPointIsInChunk, const PointIndicesPerFrame *pointIndices,
    const LassoPointsScope &scope, bool computeBoundingBox)
{
    const Lasso lasso = std::move(m_currentLasso);
    m_currentLasso.reset();
    if (!lasso)
        return SelectionResult{{}, SelectionResult::emptyBox()};
    SelectionResult result = m_finder.findPointsInSelection(
        lasso->vertices(), checkIfPointIsInChunk, computeBoundingBox, pointIndices);
    if (const auto *active = std::get_if<LassoPointsScopeFromActiveSegmentation>(&scope))
        return filterToActiveInstance(result, *active);
    return result;
}

SelectionResult LidarLassoSelectionProcessor::filterToActiveInstance(
    const SelectionResult &result, const LassoPointsScopeFromActiveSegmentation &scope)
{
    const auto started = std::chrono::steady_clock::now();
    std::map<kestrum::common::LidarFrameKey, const FrameObjectInstanceSegmentationData *>
        framesByKey;
    for (const auto &frame : scope.segmentationData.frameSegmentations())
        framesByKey.try_emplace(frame.frameKey, &frame);

    // Locals: the appends below could otherwise alias the scope's fields.
    const int category = scope.category;
    const int instanceIdKept = scope.instanceId;
    SelectionResult filtered;
    std::size_t tested = 0;
    std::size_t kept = 0;
    for (const auto &[frameKey, indices] : result.pointIndicesByFrame) {
        const auto found = framesByKey.find(frameKey);
        if (found == framesByKey.end())
            continue;
        const kestrum::common::ListBasedSegmentationData &labels = found->second->segmentationData;
        const auto &categoryArray = labels.labels().array;
        const auto &instanceArray = labels.instanceIds().array;
        const std::size_t categoryCount = categoryArray ? categoryArray->size() : 0;
        const std::size_t instanceCount = instanceArray ? instanceArray->size() : 0;
        tested += indices.size();
        if (categoryCount == 0)
            continue;
        const std::uint8_t *categories = categoryArray->data();
        const std::uint16_t *instanceIds = instanceCount ? instanceArray->data() : nullptr;
        // Room for every hit: the list never moves while it grows, and the pages of a large
        // list that stay unused are never touched.
        std::vector<int> keptIndices;
        keptIndices.reserve(indices.size());
        for (const int index : indices) {
            // A negative index turns into a huge one and fails the bound too.
            const auto at = static_cast<std::size_t>(index);
            if (at >= categoryCount || categories[at] != category)
                continue;
            // A point past the instance array has no instance (id 0).
            const int instanceId = at < instanceCount ? instanceIds[at] : 0;
            if (instanceId == instanceIdKept)
                keptIndices.push_back(index);
        }
        kept += keptIndices.size();
        if (!keptIndices.empty())
            filtered.pointIndicesByFrame.emplace(frameKey, std::move(keptIndices));
    }
    filtered.boundingBox =
        filtered.pointIndicesByFrame.empty() ? SelectionResult::emptyBox() : result.boundingBox;

    PointCloudPerfDebug::log([&] {
        const double elapsedMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
                .count();
        return QStringLiteral("filterToActiveInstance: category=%1 instanceId=%2 hitsTested=%3 "
                              "kept=%4 timeMs=%5")
            .arg(scope.category)
            .arg(scope.instanceId)
            .arg(static_cast<qulonglong>(tested))
            .arg(static_cast<qulonglong>(kept))
            .arg(elapsedMs, 0, 'f', 1);
    });
    return filtered;
}

} // namespace annotation_editor
