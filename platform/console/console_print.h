#pragma once

#include <QString>

#include <functional>

namespace platform {

// Both prints drop the query, fragment and user info of every URL in the line
// (withoutUrlSecrets) before it goes anywhere.

// The plain console print: one line on standard output, in every build.
void consolePrint(const QString &line);

// The debug-print facility. By default it writes to the console like consolePrint; the crash
// reporter takes it over when it starts and records each line as a breadcrumb instead.
void debugPrint(const QString &line);

using PrintSink = std::function<void(const QString &line)>;

// Replaces where debugPrint lines go; an empty sink restores the console. Returns the old one.
PrintSink setDebugPrintSink(PrintSink sink);

// Replaces where consolePrint lines go (tests capture output this way); an empty sink
// restores standard output. Returns the old one.
PrintSink setConsoleSink(PrintSink sink);

} // namespace platform
