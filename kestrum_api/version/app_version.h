#pragma once

#include <QString>

#include <functional>

namespace kestrum::api {

// Gives the running app's version text (the platform's package information). Callers read
// it once and keep it.
using AppVersionProvider = std::function<QString()>;

// The version the app declared for itself (QCoreApplication::applicationVersion).
[[nodiscard]] AppVersionProvider applicationVersionProvider();

} // namespace kestrum::api
