#pragma once

#include <QString>

#include <exception>

namespace kestrum::core {

// The message of a caught error, for a state or a log line: `what()` of a standard exception,
// "Unknown error" for anything else.
[[nodiscard]] QString exceptionText(const std::exception_ptr &error);

} // namespace kestrum::core
