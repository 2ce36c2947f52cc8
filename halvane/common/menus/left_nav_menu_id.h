#pragma once

#include "kestrum_common/records/shared_enums.h"

#include <QString>

namespace halvane {

// The entries of the app's left navigation: the shared enumeration (its text form, as in
// error messages, is "LeftNavMenuId." and the member name).
using LeftNavMenuId = kestrum::common::LeftNavMenuId;

// The id's bare name, for example "datasetsYourDatasets": what usage events report and what
// the left navigation's element keys end with.
[[nodiscard]] QString leftNavMenuIdName(LeftNavMenuId id);

} // namespace halvane
