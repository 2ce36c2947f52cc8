#pragma once

#include "kestrum_binary/typed_array.h"
#include "kestrum_core/async/caching.h"

#include <memory>

namespace kestrum::common {

// Per-point segmentation of one frame: an unsigned 8-bit category and an unsigned 16-bit
// instance id per point, each in a versioned holder so that in-place edits can be made
// visible to state comparisons.
struct ListBasedSegmentationData
{
    using Array = core::MutableLongArray<binary::TypedArray>;

    // Without instance ids, a zero-filled array as long as the categories is created.
    explicit ListBasedSegmentationData(
        std::shared_ptr<binary::TypedArray> categories,
        std::shared_ptr<binary::TypedArray> pointInstanceIds = nullptr)
        : categories{categories, 0},
          pointInstanceIds{pointInstanceIds
                               ? std::move(pointInstanceIds)
                               : binary::TypedArray::create(binary::KestrumBinaryType::uint16Array,
                                                            categories ? categories->length() : 0),
                           0}
    {}

    Array categories;
    Array pointInstanceIds;

    bool operator==(const ListBasedSegmentationData &) const = default;
};

} // namespace kestrum::common
