#pragma once

#include <QString>

namespace halvane {

// Returns `target` only when it is a path inside the app (starts with a single "/", holds no
// backslash, has no scheme or authority); otherwise `fallback`. Guards post-login redirects
// against being sent to another site.
[[nodiscard]] QString safeLocalRedirect(const QString &target,
                                        const QString &fallback = QStringLiteral("/waitlist"));

} // namespace halvane
