#include "annotation_editor/lidar/utils/point_cloud_perf_debug.h"

#include "kestrum_core/utils/production_print.h"

#include <QDateTime>

#include <atomic>
#include <chrono>

namespace annotation_editor {

namespace {

std::atomic_bool &pointCloudPerfDebugSwitch()
{
    static std::atomic_bool enabled{false};
    return enabled;
}

} // namespace

bool PointCloudPerfDebug::enabled()
{
    return pointCloudPerfDebugSwitch().load(std::memory_order_relaxed);
}

void PointCloudPerfDebug::setEnabled(bool enabled)
{
    pointCloudPerfDebugSwitch().store(enabled, std::memory_order_relaxed);
}

std::int64_t PointCloudPerfDebug::nowUs()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::microseconds>(now).count();
}

QString PointCloudPerfDebug::line(const QString &message)
{
    return QStringLiteral("[pc-perf] ") +
           QDateTime::currentDateTime().time().toString(QStringLiteral("HH:mm:ss.zzz")) +
           QLatin1Char(' ') + message;
}

void PointCloudPerfDebug::print(const QString &message)
{
    kestrum::core::productionPrint(line(message));
}

} // namespace annotation_editor
