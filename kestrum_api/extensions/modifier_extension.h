#pragma once

#include "kestrum_api/models/modifier.h"

namespace kestrum::api {

// A copy of the modifier switched on or off: "include" holds the given flag (never absent in
// the copy) and every other field is the source's, "images" included. The station forms
// toggle a modifier of a station's configuration this way. The source is not changed.
[[nodiscard]] Modifier copyWith(const Modifier &source, bool include);

} // namespace kestrum::api
