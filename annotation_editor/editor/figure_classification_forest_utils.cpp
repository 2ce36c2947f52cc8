#include "annotation_editor/editor/figure_classification_forest_utils.h"

#include "kestrum_common/annotations/model_errors.h"

#include <QHash>

#include <algorithm>
#include <functional>
#include <utility>

namespace annotation_editor {

namespace {

using Forest = FigureClassificationForest;
using Result = FigureClassificationResult;

Forest filteredForest(const Forest &forest, const std::function<bool(const Result &)> &keep)
{
    Forest out;
    for (const Result &node : forest) {
        if (keep(node))
            out.push_back(node.copyWith(filteredForest(node.childResults, keep)));
    }
    return out;
}

Forest answersOfStation(const Forest &forest, const FigureClassificationStationConfig &station)
{
    Forest out;
    for (const Result &node : forest) {
        if (node.classificationUid() == station.classification.classificationByUid)
            out.push_back(node);
    }
    return out;
}

struct LabelReplacement
{
    const FigureClassificationBy &target;
    const std::optional<QString> &frameKey;
    const std::optional<FigureClassificationLabel> &label;

    [[nodiscard]] bool asks(const FigureClassificationStationConfig &station) const
    {
        return station.classification.classificationByUid == target.classificationByUid;
    }
    [[nodiscard]] const QString &requiredFrameKey() const
    {
        if (!frameKey)
            throw kestrum::common::StateError("A frame scoped classification needs a frame key");
        return *frameKey;
    }
    [[nodiscard]] Forest rebuiltChildren(const Result &node) const
    {
        Forest children;
        for (const FigureClassificationStationPtr &child : node.stationConfig->children) {
            Forest rebuilt = checkStation(answersOfStation(node.childResults, *child), child);
            children.insert(children.end(), rebuilt.begin(), rebuilt.end());
        }
        return children;
    }

    [[nodiscard]] Forest checkStation(const Forest &existing,
                                      const FigureClassificationStationPtr &station) const
    {
        if (existing.empty()) {
            if (!asks(*station) || !label)
                return {};
            if (station->scope == AnnotationScope::asset)
                throw kestrum::common::StateError("Not supported");
            if (station->scope == AnnotationScope::frame)
                return {Result{*label, station, {}, requiredFrameKey()}};
            return {Result{*label, station, {}, std::nullopt}};
        }
        if (station->scope == AnnotationScope::asset)
            throw kestrum::common::StateError("Not supported");
        Forest out;
        if (station->scope == AnnotationScope::frame) {
            if (asks(*station)) {
                const QString &key = requiredFrameKey();
                bool answeredAtFrame = false;
                for (const Result &node : existing) {
                    if (node.frameKeyString != key) {
                        out.push_back(node);
                        continue;
                    }
                    answeredAtFrame = true;
                    if (!label)
                        continue;
                    out.push_back(node.label == *label ? node : Result{*label, station, {}, key});
                }
                if (!answeredAtFrame && label)
                    out.push_back(Result{*label, station, {}, key});
                return out;
            }
            for (const Result &node : existing) {
                if (!frameKey || *frameKey == node.frameKeyString)
                    out.push_back(node.copyWith(rebuiltChildren(node)));
                else
                    out.push_back(node);
            }
            return out;
        }
        if (existing.size() > 1)
            throw kestrum::common::StateError(
                "Got a few existing results for sequence scoped station");
        const Result &node = existing.front();
        if (!asks(*station))
            return {node.copyWith(rebuiltChildren(node))};
        if (!label)
            return {};
        if (node.label == *label)
            return {node};
        return {Result{*label, station, {}, std::nullopt}};
    }
};

// --- filling blanks ---

bool takesPartAtFrame(const Result &node, const QString &frameKey)
{
    if (node.scope() == AnnotationScope::asset)
        return false;
    return node.scope() != AnnotationScope::frame || node.frameKeyString == frameKey;
}

// The snapshot level updated with the answers of one frame: an answer replaces the
// snapshot's answer of its classification (keeping the children gathered so far, updated
// from its own) or is appended.
void updateSnapshotLevel(Forest &snapshot, const Result &node, const QString &frameKey)
{
    const auto existing = std::find_if(snapshot.begin(), snapshot.end(), [&node](const Result &s) {
        return s.classificationUid() == node.classificationUid();
    });
    Forest children = existing != snapshot.end() ? existing->childResults : Forest{};
    for (const Result &child : node.childResults) {
        if (takesPartAtFrame(child, frameKey))
            updateSnapshotLevel(children, child, frameKey);
    }
    Result updated = node.copyWith(std::move(children));
    if (existing != snapshot.end())
        *existing = std::move(updated);
    else
        snapshot.push_back(std::move(updated));
}

void applySnapshotLevel(const QString &frameKey, Forest &results, const Forest &snapshot);

Result filledFromSnapshot(const Result &snapshotNode, const QString &frameKey)
{
    Forest children;
    applySnapshotLevel(frameKey, children, snapshotNode.childResults);
    return Result{snapshotNode.label, snapshotNode.stationConfig, std::move(children),
                  snapshotNode.scope() == AnnotationScope::sequence
                      ? snapshotNode.frameKeyString
                      : std::optional<QString>(frameKey)};
}

void fillFromSnapshotNode(const QString &frameKey, Result &found, const Result &snapshotNode)
{
    Forest children = found.childResults;
    applySnapshotLevel(frameKey, children, snapshotNode.childResults);
    found = found.copyWith(std::move(children));
}

void applySnapshotLevel(const QString &frameKey, Forest &results, const Forest &snapshot)
{
    for (const Result &snapshotNode : snapshot) {
        const QString &name = snapshotNode.classification().classificationByName;
        const auto found = std::find_if(results.begin(), results.end(), [&](const Result &r) {
            return r.classification().classificationByName == name &&
                   (r.scope() == AnnotationScope::sequence || r.frameKeyString == frameKey);
        });
        if (found == results.end())
            results.push_back(filledFromSnapshot(snapshotNode, frameKey));
        else
            fillFromSnapshotNode(frameKey, *found, snapshotNode);
    }
}

// The top level of the working forest with its lookups indexed: the first answer of a name
// that is sequence-scoped, and the first answer of a name at each frame key. Answers are
// only appended or replaced by answers of the same name, scope and frame key, so the
// indices stay true.
class IndexedForestTop
{
public:
    explicit IndexedForestTop(Forest forest) : m_forest(std::move(forest))
    {
        for (std::size_t i = 0; i < m_forest.size(); ++i)
            index(i);
    }

    void apply(const QString &frameKey, const Forest &snapshot)
    {
        for (const Result &snapshotNode : snapshot) {
            const QString &name = snapshotNode.classification().classificationByName;
            const auto found = find(name, frameKey);
            if (!found) {
                m_forest.push_back(filledFromSnapshot(snapshotNode, frameKey));
                index(m_forest.size() - 1);
            } else {
                fillFromSnapshotNode(frameKey, m_forest[*found], snapshotNode);
            }
        }
    }

    [[nodiscard]] Forest take() { return std::move(m_forest); }

private:
    void index(std::size_t i)
    {
        const Result &node = m_forest[i];
        const QString &name = node.classification().classificationByName;
        if (node.scope() == AnnotationScope::sequence && !m_firstSequence.contains(name))
            m_firstSequence.insert(name, i);
        if (node.frameKeyString) {
            const auto key = qMakePair(name, *node.frameKeyString);
            if (!m_firstAtFrame.contains(key))
                m_firstAtFrame.insert(key, i);
        }
    }

    [[nodiscard]] std::optional<std::size_t> find(const QString &name,
                                                  const QString &frameKey) const
    {
        std::optional<std::size_t> first;
        if (const auto it = m_firstSequence.constFind(name); it != m_firstSequence.cend())
            first = *it;
        if (const auto it = m_firstAtFrame.constFind(qMakePair(name, frameKey));
            it != m_firstAtFrame.cend() && (!first || *it < *first))
            first = *it;
        return first;
    }

    Forest m_forest;
    QHash<QString, std::size_t> m_firstSequence;
    QHash<QPair<QString, QString>, std::size_t> m_firstAtFrame;
};

std::optional<Result> findFirstByName(const Forest &forest,
                                      const std::function<bool(const QString &)> &matches)
{
    for (const Result &node : forest) {
        if (matches(node.classification().classificationByName))
            return node;
        if (auto found = findFirstByName(node.childResults, matches))
            return found;
    }
    return std::nullopt;
}

} // namespace

namespace figure_classification_forest_utils {

Forest mergeForest(const Forest &first, const Forest &second)
{
    Forest merged = first;
    for (const Result &node : second) {
        const auto same = std::find_if(merged.begin(), merged.end(), [&node](const Result &m) {
            return m.classificationUid() == node.classificationUid() &&
                   m.frameKeyString == node.frameKeyString;
        });
        if (same == merged.end())
            merged.push_back(node);
        else
            *same = same->copyWith(mergeForest(same->childResults, node.childResults));
    }
    return merged;
}

Forest keepFrameAnnotations(const Forest &forest, const QSet<QString> &frameKeys)
{
    Forest kept;
    for (const Result &node : forest) {
        if (node.frameKeyString) {
            if (frameKeys.contains(*node.frameKeyString))
                kept.push_back(node);
            continue;
        }
        Forest children = keepFrameAnnotations(node.childResults, frameKeys);
        if (!children.empty())
            kept.push_back(node.copyWith(std::move(children)));
    }
    return kept;
}

Forest removeFrameAnnotations(const Forest &forest, const QString &frameKey)
{
    return filteredForest(
        forest, [&frameKey](const Result &node) { return node.frameKeyString != frameKey; });
}

Forest getForFrameOrSequence(const Forest &forest, const kestrum::common::LidarFrameKey &frameKey)
{
    return filteredForest(forest, [&frameKey](const Result &node) {
        return node.scope() == AnnotationScope::sequence ||
               (node.scope() == AnnotationScope::frame && node.frameKeyString == frameKey.key);
    });
}

Forest replaceClassificationLabel(const Forest &forest,
                                  const FigureClassificationBy &classification,
                                  const ObjectClassificationPipelineConfiguration &configuration,
                                  const std::optional<QString> &frameKey,
                                  const std::optional<FigureClassificationLabel> &label)
{
    const LabelReplacement replacement{classification, frameKey, label};
    Forest result;
    for (const FigureClassificationStationPtr &station : configuration.stationConfigurations) {
        Forest rebuilt = replacement.checkStation(answersOfStation(forest, *station), station);
        result.insert(result.end(), rebuilt.begin(), rebuilt.end());
    }
    return result;
}

Forest fillBlankValues(const Forest &forest,
                       const std::vector<kestrum::common::LidarFrameKey> &framesWithData)
{
    // The answers that take part at a frame, in forest order: every sequence answer and the
    // frame's own answers. Grouped once so that each frame reads only its own answers.
    std::vector<std::size_t> sequenceAnswers;
    QHash<QString, std::vector<std::size_t>> frameAnswers;
    for (std::size_t i = 0; i < forest.size(); ++i) {
        const Result &node = forest[i];
        if (node.scope() == AnnotationScope::sequence)
            sequenceAnswers.push_back(i);
        else if (node.scope() == AnnotationScope::frame && node.frameKeyString)
            frameAnswers[*node.frameKeyString].push_back(i);
    }

    Forest snapshot;
    IndexedForestTop results(forest);
    static const std::vector<std::size_t> kNoAnswers;
    for (const kestrum::common::LidarFrameKey &frame : framesWithData) {
        const auto atFrame = frameAnswers.constFind(frame.key);
        const std::vector<std::size_t> &own =
            atFrame == frameAnswers.cend() ? kNoAnswers : *atFrame;
        std::vector<std::size_t> order;
        order.reserve(sequenceAnswers.size() + own.size());
        std::merge(sequenceAnswers.begin(), sequenceAnswers.end(), own.begin(), own.end(),
                   std::back_inserter(order));
        for (const std::size_t i : order)
            updateSnapshotLevel(snapshot, forest[i], frame.key);
        results.apply(frame.key, snapshot);
    }
    return results.take();
}

std::optional<Result> findResultForClassificationNonRecursive(
    const Forest &level, const FigureClassificationStationConfig &station,
    const std::optional<kestrum::common::LidarFrameKey> &frameKey)
{
    const bool perFrame = station.scope == AnnotationScope::frame;
    if (perFrame && !frameKey)
        throw kestrum::common::StateError("A frame scoped station needs a frame key");
    for (const Result &node : level) {
        if (node.classificationUid() != station.classification.classificationByUid)
            continue;
        if (!perFrame)
            return node;
        if (!node.frameKeyString)
            throw kestrum::common::StateError("A frame scoped result has no frame key");
        if (*node.frameKeyString == frameKey->key)
            return node;
    }
    return std::nullopt;
}

} // namespace figure_classification_forest_utils

namespace traffic_light_state_color_utils {

std::optional<Result> findClassificationByName(const Forest &forest, const QString &name)
{
    return findFirstByName(forest, [&name](const QString &candidate) { return candidate == name; });
}

std::optional<Result> findClassificationByNameIgnoreCase(const Forest &forest, const QString &name)
{
    const QString lower = name.toLower();
    return findFirstByName(
        forest, [&lower](const QString &candidate) { return candidate.toLower() == lower; });
}

std::uint32_t getTrafficLightStateColor(const Forest &forest)
{
    const auto bulb = findClassificationByName(forest, QStringLiteral("Bulb state"));
    if (!bulb)
        return kUnknownLight;
    const QString &label = bulb->label.labelName;
    if (label.startsWith(QLatin1String("Red_")) || label == QLatin1String("Ramp_Red"))
        return kRedLight;
    if (label.startsWith(QLatin1String("Yellow_")) || label == QLatin1String("Ramp_Yellow"))
        return kYellowLight;
    if (label.startsWith(QLatin1String("Green_")) || label == QLatin1String("Ramp_Green"))
        return kGreenLight;
    return kUnknownLight;
}

} // namespace traffic_light_state_color_utils

} // namespace annotation_editor
