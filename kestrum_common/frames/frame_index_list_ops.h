#pragma once

#include "kestrum_common/annotations/model_errors.h"
#include "kestrum_common/lidar/frame_index_in_sequence_based_list.h"

#include <optional>

namespace kestrum::common::frame_list {

// Operations on FrameIndexInSequenceBasedList beyond its own members. Every frame-addressed
// access goes through the list's bounds-checked slot lookup.

// A list with one empty slot per index of the range.
template <typename T>
[[nodiscard]] FrameIndexInSequenceBasedList<std::optional<T>> create(IndicesInclusiveRange range)
{
    return FrameIndexInSequenceBasedList<std::optional<T>>(range, std::nullopt);
}

template <typename T> [[nodiscard]] int count(const FrameIndexInSequenceBasedList<T> &list)
{
    return list.range().count();
}

// Slot position of a frame index (no range check: a pure subtraction).
template <typename T>
[[nodiscard]] int optimisedListIndex(const FrameIndexInSequenceBasedList<T> &list, int frameIndex)
{
    return frameIndex - list.range().first;
}

template <typename T> void setAll(FrameIndexInSequenceBasedList<T> &list, const T &value)
{
    for (int i = list.range().first; i <= list.range().last; ++i)
        list.setAtFrameIndex(i, value);
}

template <typename T, typename Predicate>
[[nodiscard]] bool every(const FrameIndexInSequenceBasedList<T> &list, Predicate &&predicate)
{
    return !list.any([&](const T &value) { return !predicate(value); });
}

// The value of the first slot whose (frame index, value) passes; nothing when none does.
template <typename T, typename Predicate>
[[nodiscard]] std::optional<T> firstWhereOrNull(const FrameIndexInSequenceBasedList<T> &list,
                                                Predicate &&predicate)
{
    for (int i = list.range().first; i <= list.range().last; ++i) {
        const T &value = list.getAtFrameIndex(i);
        if (predicate(i, value))
            return value;
    }
    return std::nullopt;
}

// Slot-by-slot equality over this list's slots; RangeError when the other list has fewer.
template <typename T>
[[nodiscard]] bool equals(const FrameIndexInSequenceBasedList<T> &list,
                          const FrameIndexInSequenceBasedList<T> &other)
{
    const int n = count(list);
    if (count(other) < n)
        throw RangeError("Compared frame list has fewer slots");
    for (int i = 0; i < n; ++i) {
        if (!(list.getAtFrameIndex(list.range().first + i) ==
              other.getAtFrameIndex(other.range().first + i)))
            return false;
    }
    return true;
}

} // namespace kestrum::common::frame_list
