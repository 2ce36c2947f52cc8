#pragma once

#include <QString>

namespace halvane {

// The address to go to after sign-in: the redirect when it is a local path of this app,
// otherwise "/" (home). "//host", "/\\", schemes and absolute addresses are not local.
[[nodiscard]] QString safeLocalRedirect(const QString &redirect);

} // namespace halvane
