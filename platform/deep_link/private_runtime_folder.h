#pragma once

#include <QString>

#include <optional>

namespace platform {

// A folder only this user can enter, for sockets that carry secrets: $XDG_RUNTIME_DIR when it
// is set to a folder of this user that others cannot enter (mode 0700), else
// "<temp>/<appId>-<user id>" created with mode 0700. Nothing when neither can be had (the
// fallback already exists and is not ours, not a folder, or open to others); a name in the
// shared temp folder would let another user take the socket first.
[[nodiscard]] std::optional<QString> privateRuntimeFolder(const QString &appId);

// The hand-over socket of the app's deep links inside privateRuntimeFolder(appId).
[[nodiscard]] std::optional<QString> deepLinkSocketPath(const QString &appId);

} // namespace platform
