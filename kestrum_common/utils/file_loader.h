#pragma once

#include <QFuture>
#include <QString>
#include <QUrl>

#include <memory>

namespace kestrum::common {

class SafeClosingHttpClient;

// Downloads small files as text.
namespace file_loader {

// GETs the address and gives the body as text with one character per byte. The status is
// not examined (a storage error page arrives as its text); a network failure fails the
// future with HttpClientError.
[[nodiscard]] QFuture<QString>
loadFromInternetAndCacheAsString(std::shared_ptr<SafeClosingHttpClient> client,
                                 const QUrl &address);

} // namespace file_loader

} // namespace kestrum::common
