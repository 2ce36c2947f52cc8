#pragma once

namespace kestrum::common {

// An inclusive range of sequence indices.
struct IndicesInclusiveRange
{
    int first = 0;
    int last = -1;

    [[nodiscard]] int count() const { return last - first + 1; }
    [[nodiscard]] bool contains(int index) const { return index >= first && index <= last; }

    bool operator==(const IndicesInclusiveRange &) const = default;
};

} // namespace kestrum::common
