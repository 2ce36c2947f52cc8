#include "annotation_editor/lidar/utils/point_visibility_pass.h"

#include <algorithm>

namespace annotation_editor {

namespace {

template <typename Element>
inline Element pointValueOrZero(std::span<const Element> values, std::size_t index)
{
    return index < values.size() ? values[index] : Element{0};
}

// The tests of one point that need no index list.
class PointTableTests
{
public:
    explicit PointTableTests(const PointVisibilityInputs &inputs)
        : m_inputs(inputs), m_hiddenLabels(inputs.labels.empty() ? nullptr : inputs.hiddenLabels),
          m_hiddenInstances(!inputs.labels.empty() && inputs.hiddenInstanceIds
                                ? inputs.hiddenInstanceIds->data()
                                : nullptr)
    {}

    [[nodiscard]] inline bool hidden(std::size_t i) const
    {
        bool hidden = false;
        if (m_hiddenLabels)
            hidden |= (*m_hiddenLabels)[pointValueOrZero(m_inputs.labels, i)] != 0;
        if (m_hiddenInstances)
            hidden |= m_hiddenInstances[pointValueOrZero(m_inputs.instanceIds, i)] != 0;
        if (m_inputs.figureFilter)
            hidden |= pointValueOrZero(m_inputs.figureCategories, i) != m_inputs.figureCategoryId ||
                      pointValueOrZero(m_inputs.figureInstanceIds, i) != m_inputs.figureInstanceId;
        return hidden;
    }

private:
    const PointVisibilityInputs &m_inputs;
    const std::array<std::uint8_t, 256> *m_hiddenLabels;
    const std::uint8_t *m_hiddenInstances;
};

inline void setPointHiddenBit(std::uint8_t &byte, bool hidden)
{
    byte = static_cast<std::uint8_t>((byte & ~1u) | (hidden ? 1u : 0u));
}

} // namespace

void writePointVisibilityBits(std::span<std::uint8_t> extraInfo,
                              const PointVisibilityInputs &inputs)
{
    const PointTableTests tests(inputs);
    const std::size_t count = extraInfo.size();
    const auto &showOnly = inputs.showOnlyPoints;
    const auto &chunk = inputs.pointsInChunk;
    if (!showOnly.set && !chunk.set) {
        for (std::size_t i = 0; i < count; ++i)
            setPointHiddenBit(extraInfo[i], tests.hidden(i));
        return;
    }
    // Every point starts hidden; only those in every set list are tested further. This equals
    // walking the lists with cursors in step with the point index, without the cursors'
    // chain of dependent reads in the per-point loop.
    for (std::size_t i = 0; i < count; ++i)
        setPointHiddenBit(extraInfo[i], true);
    const auto test = [&](std::int64_t index) {
        if (index >= 0 && static_cast<std::size_t>(index) < count)
            setPointHiddenBit(extraInfo[static_cast<std::size_t>(index)],
                              tests.hidden(static_cast<std::size_t>(index)));
    };
    if (!showOnly.set || !chunk.set) {
        for (const auto index : showOnly.set ? showOnly.indices : chunk.indices)
            test(index);
        return;
    }
    auto a = showOnly.indices.begin();
    auto b = chunk.indices.begin();
    while (a != showOnly.indices.end() && b != chunk.indices.end()) {
        if (*a < *b) {
            ++a;
        } else if (*b < *a) {
            ++b;
        } else {
            test(*a);
            ++a;
            ++b;
        }
    }
}

} // namespace annotation_editor
