#pragma once

#include <QString>

namespace kestrum::api {

// A value percent-encoded as exactly one path segment: every byte but the unreserved ones is
// escaped, so "/", "?", "#" and "%" in an owner name, slug or uid cannot change the request.
// A segment of dots only ("." or "..") is escaped too, but an address parser may still
// decode and collapse it: callers that take such values must refuse them.
[[nodiscard]] QString pathSegment(const QString &value);

} // namespace kestrum::api
