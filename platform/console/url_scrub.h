#pragma once

#include <QString>

class QUrl;

namespace platform {

// The text with the query, the fragment and the user info removed from every URL in it
// ("scheme://..."): signed links carry their signature, credential and expiry there, and
// a log line, a breadcrumb or an error text must not hand them on.
[[nodiscard]] QString withoutUrlSecrets(const QString &text);

// The address without its query, fragment and user info, for log lines and error texts.
[[nodiscard]] QString loggableUrl(const QUrl &url);

} // namespace platform
