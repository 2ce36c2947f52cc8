#pragma once

#include <QString>

#include <cstdint>

namespace annotation_editor {

// The process-wide switch for point-cloud tracing, shared by the point-cloud and cuboid
// managers. The sequence viewer turns it on from its performance-debug option and off when it
// is disposed.
class PointCloudPerfDebug final
{
public:
    [[nodiscard]] static bool enabled();
    static void setEnabled(bool enabled);
    // Wall-clock microseconds since the epoch.
    [[nodiscard]] static std::int64_t nowUs();
    // "[pc-perf] HH:MM:SS.mmm message" in local time; the message is built only while tracing.
    template <typename BuildMessage> static void log(BuildMessage &&buildMessage)
    {
        if (enabled())
            print(buildMessage());
    }
    [[nodiscard]] static QString line(const QString &message);

private:
    static void print(const QString &message);
};

} // namespace annotation_editor
