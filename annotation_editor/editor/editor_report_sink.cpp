#include "annotation_editor/editor/editor_report_sink.h"

#include "kestrum_telemetry/kestrum_telemetry_logger.h"

#include <QDebug>

namespace annotation_editor {
namespace {

class TelemetryEditorReportSink final : public EditorReportSink
{
public:
    void reportMessage(const QString &message) override
    {
        kestrum::telemetry::debugThrowOrCaptureMessage(message);
    }
    void reportError(const QString &error) override
    {
        kestrum::telemetry::debugPrintException(error);
    }
    void trace(const QString &text) override { qDebug().noquote() << text; }
};

} // namespace

void EditorReportSink::reportException(const std::exception_ptr &error)
{
    reportError(kestrum::telemetry::describeError(error));
}

std::shared_ptr<EditorReportSink> telemetryReportSink()
{
    static const auto sink = std::make_shared<TelemetryEditorReportSink>();
    return sink;
}

} // namespace annotation_editor
