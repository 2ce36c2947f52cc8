#pragma once

#include "kestrum_common/mask/object_mask_annotation_data.h"

#include <optional>
#include <string_view>

namespace kestrum::common {

// Reads a stored object-mask file: a JSON list whose first element is a mask in the form of
// ObjectMaskAnnotationData::fromJson. The file is read in one pass and the runs go straight
// into the mask's run list: no JSON tree is built, so a mask of hundreds of thousands of runs
// costs the same per run as a small one.
//
// Gives the same answers as parsing the whole text and calling fromJson on its first
// element: nothing for well-formed JSON that is not a non-empty list; nlohmann's parse error
// for malformed JSON or UTF-8 (before any complaint about the mask); otherwise fromJson's
// errors, in its order, for a first element it would refuse. Later elements are checked for
// well-formedness only. A key given twice counts with its last value.
class ObjectMaskFileReader
{
public:
    [[nodiscard]] static std::optional<ObjectMaskAnnotationData> read(std::string_view text);
};

} // namespace kestrum::common
