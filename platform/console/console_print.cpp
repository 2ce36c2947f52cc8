#include "platform/console/console_print.h"

#include "platform/console/url_scrub.h"

#include <QMutex>

#include <cstdio>

namespace platform {
namespace {

QMutex &sinkMutex()
{
    static QMutex mutex;
    return mutex;
}

PrintSink &consoleSink()
{
    static PrintSink sink;
    return sink;
}

PrintSink &debugSink()
{
    static PrintSink sink;
    return sink;
}

void writeStdout(const QString &line)
{
    const QByteArray bytes = line.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

} // namespace

void consolePrint(const QString &rawLine)
{
    const QString line = withoutUrlSecrets(rawLine);
    PrintSink sink;
    {
        QMutexLocker lock(&sinkMutex());
        sink = consoleSink();
    }
    if (sink)
        sink(line);
    else
        writeStdout(line);
}

void debugPrint(const QString &rawLine)
{
    const QString line = withoutUrlSecrets(rawLine);
    PrintSink sink;
    {
        QMutexLocker lock(&sinkMutex());
        sink = debugSink();
    }
    if (sink)
        sink(line);
    else
        consolePrint(line);
}

PrintSink setDebugPrintSink(PrintSink sink)
{
    QMutexLocker lock(&sinkMutex());
    return std::exchange(debugSink(), std::move(sink));
}

PrintSink setConsoleSink(PrintSink sink)
{
    QMutexLocker lock(&sinkMutex());
    return std::exchange(consoleSink(), std::move(sink));
}

} // namespace platform
