#pragma once

#include <QString>

#include <exception>
#include <optional>

namespace kestrum::telemetry {

// The helpers every subsystem calls when it catches an error. None of them throws.
// Errors are given as an exception, an exception_ptr (as kept in states) or a text.

// Prints the error, then the stack trace (the current one when none is given), through the
// debug-print facility. Reports nothing.
void debugPrintException(const std::exception &error, const std::optional<QString> &stackTrace = {});
void debugPrintException(const std::exception_ptr &error, const std::optional<QString> &stackTrace = {});
void debugPrintException(const QString &error, const std::optional<QString> &stackTrace = {});

// Prints as debugPrintException and, once crash reporting has started, reports the
// exception; returns the report's identifier.
std::optional<QString> debugPrintAndCaptureException(const std::exception &error,
                                                     const std::optional<QString> &stackTrace = {});
std::optional<QString> debugPrintAndCaptureException(const std::exception_ptr &error,
                                                     const std::optional<QString> &stackTrace = {});
std::optional<QString> debugPrintAndCaptureException(const QString &error,
                                                     const std::optional<QString> &stackTrace = {});

// Prints nothing; reports the message once crash reporting has started.
std::optional<QString> debugThrowOrCaptureMessage(const QString &message);

// Prints the message, then reports it as debugThrowOrCaptureMessage does.
std::optional<QString> debugPrintAndCaptureMessage(const QString &message);

// The text of an error kept as an exception_ptr ("Unknown error" for a non-exception).
[[nodiscard]] QString describeError(const std::exception_ptr &error);

// The type name of the exception behind an exception_ptr.
[[nodiscard]] QString errorTypeName(const std::exception_ptr &error);

// The calling thread's stack, one frame a line.
[[nodiscard]] QString currentStackTrace();

} // namespace kestrum::telemetry
