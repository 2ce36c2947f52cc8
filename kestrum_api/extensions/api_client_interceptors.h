#pragma once

#include "kestrum_api/extensions/api_interceptor.h"
#include "kestrum_api/version/app_version.h"

#include <QList>
#include <QUrl>

namespace kestrum::api {

class ApiTokenManager;
class HvVersionMonitor;

// Sets the one credential header of every request to one of the service's own hosts:
// "Authorization" with the prefix, a blank and the user token; or, with only an API key
// stored, "X-Kestrum-API-key"; or none. A request to any other address (same scheme, host and
// port as one of serviceAddresses, or not at all) gets no credential. The credential is read
// anew for every request. Nothing here logs a credential.
[[nodiscard]] RequestFunction credentialInterceptor(ApiTokenManager &tokens, QString headerPrefix,
                                                    QList<QUrl> serviceAddresses);

// Puts "_v" with the app version first in the query of every request, before the
// parameters already in the address; a "_v" already there keeps its value. The version is
// read from the provider on the first request and kept.
[[nodiscard]] RequestFunction appVersionInterceptor(AppVersionProvider version);

// Hands the headers of every answer to the version monitor and returns the answer unchanged.
[[nodiscard]] ResponseFunction minimumVersionInterceptor(HvVersionMonitor &monitor);

} // namespace kestrum::api
