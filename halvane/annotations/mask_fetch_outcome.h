#pragma once

#include "kestrum_common/mask/object_mask_annotation_data.h"

#include <optional>

namespace halvane::annotations {

// The result of loading one stored object mask.
struct MaskFetchOutcome
{
    bool failed = true;
    std::optional<kestrum::common::ObjectMaskAnnotationData> data;

    [[nodiscard]] static MaskFetchOutcome failure() { return {}; }
    [[nodiscard]] static MaskFetchOutcome of(kestrum::common::ObjectMaskAnnotationData data)
    {
        return {false, std::move(data)};
    }
};

} // namespace halvane::annotations
