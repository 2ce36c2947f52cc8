#pragma once

#include "kestrum_common/lidar/indices_inclusive_range.h"
#include "kestrum_common/lidar/lidar_frame_key.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace kestrum::common {

// One value per sequence index of a fixed inclusive range. Indices outside the range are
// refused with std::out_of_range. Copies are independent (clone is a copy).
template <typename T> class FrameIndexInSequenceBasedList
{
public:
    FrameIndexInSequenceBasedList(IndicesInclusiveRange range, const T &initial)
        : m_range(range), m_values(static_cast<std::size_t>(std::max(0, range.count())), initial)
    {}

    [[nodiscard]] const IndicesInclusiveRange &range() const { return m_range; }
    [[nodiscard]] bool containsIndex(int sequenceIndex) const
    {
        return m_range.contains(sequenceIndex);
    }

    [[nodiscard]] const T &getAtFrameIndex(int sequenceIndex) const
    {
        return m_values[slot(sequenceIndex)];
    }
    [[nodiscard]] const T &getAtFrameKey(const LidarFrameKey &key) const
    {
        return getAtFrameIndex(key.index);
    }
    void setAtFrameIndex(int sequenceIndex, const T &value)
    {
        m_values[slot(sequenceIndex)] = value;
    }
    void setAtFrameKey(const LidarFrameKey &key, const T &value)
    {
        setAtFrameIndex(key.index, value);
    }

    // Calls function(sequenceIndex, value) for every slot in ascending order.
    template <typename Function> void forEach(Function &&function) const
    {
        for (std::size_t i = 0; i < m_values.size(); ++i)
            function(m_range.first + static_cast<int>(i), m_values[i]);
    }

    template <typename Predicate> [[nodiscard]] std::vector<T> where(Predicate &&predicate) const
    {
        std::vector<T> result;
        for (const T &value : m_values) {
            if (predicate(value))
                result.push_back(value);
        }
        return result;
    }

    template <typename Predicate> [[nodiscard]] bool any(Predicate &&predicate) const
    {
        return std::any_of(m_values.begin(), m_values.end(), predicate);
    }

    template <typename Predicate>
    [[nodiscard]] std::vector<int> sequenceIndicesWhere(Predicate &&predicate) const
    {
        std::vector<int> result;
        for (std::size_t i = 0; i < m_values.size(); ++i) {
            if (predicate(m_values[i]))
                result.push_back(m_range.first + static_cast<int>(i));
        }
        return result;
    }

    bool operator==(const FrameIndexInSequenceBasedList &) const = default;

private:
    [[nodiscard]] std::size_t slot(int sequenceIndex) const
    {
        if (!m_range.contains(sequenceIndex))
            throw std::out_of_range("Sequence index " + std::to_string(sequenceIndex) +
                                    " is outside the range");
        return static_cast<std::size_t>(sequenceIndex - m_range.first);
    }

    IndicesInclusiveRange m_range;
    std::vector<T> m_values;
};

} // namespace kestrum::common
