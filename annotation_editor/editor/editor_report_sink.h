#pragma once

#include <QString>

#include <exception>
#include <memory>

namespace annotation_editor {

// Where the editor and its tools send what they report: broken caller invariants (a message
// to the crash service), caught errors (printed with a stack) and debug traces. The app uses
// the telemetry helpers (`telemetryReportSink`); tests capture the texts.
class EditorReportSink
{
public:
    virtual ~EditorReportSink() = default;

    // A broken invariant of a caller; processing goes on.
    virtual void reportMessage(const QString &message) = 0;
    // An error that was caught; processing goes on.
    virtual void reportError(const QString &error) = 0;
    // A debug trace.
    virtual void trace(const QString &text) = 0;

    void reportException(const std::exception_ptr &error);
};

// The sink over the telemetry helpers (debugThrowOrCaptureMessage, debugPrintException and
// the debug print); stateless and shared.
[[nodiscard]] std::shared_ptr<EditorReportSink> telemetryReportSink();

} // namespace annotation_editor
