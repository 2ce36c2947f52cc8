#pragma once

#include "platform/console/console_print.h"

#include <QStringList>

#include <algorithm>

namespace halvane_test {

// Collects what is printed (console and debug print, or debug print only) while it lives, then
// restores the sinks.
class PrintedLines
{
public:
    enum class Sources { consoleAndDebug, debugOnly };

    explicit PrintedLines(Sources sources = Sources::consoleAndDebug) : m_sources(sources)
    {
        if (m_sources == Sources::consoleAndDebug)
            m_console =
                platform::setConsoleSink([this](const QString &line) { lines.append(line); });
        m_debug = platform::setDebugPrintSink([this](const QString &line) { lines.append(line); });
    }
    ~PrintedLines()
    {
        if (m_sources == Sources::consoleAndDebug)
            platform::setConsoleSink(m_console);
        platform::setDebugPrintSink(m_debug);
    }
    PrintedLines(const PrintedLines &) = delete;
    PrintedLines &operator=(const PrintedLines &) = delete;

    [[nodiscard]] bool contains(const QString &text) const
    {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const QString &line) { return line.contains(text); });
    }
    [[nodiscard]] int count(const QString &text) const { return lines.filter(text).size(); }

    QStringList lines;

private:
    Sources m_sources;
    platform::PrintSink m_console;
    platform::PrintSink m_debug;
};

} // namespace halvane_test
