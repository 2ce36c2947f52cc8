#include "kestrum_common/utils/log_time_sync.h"

#include "kestrum_telemetry/kestrum_telemetry_logger.h"
#include "platform/console/console_print.h"

#include <QDateTime>

namespace kestrum::common {

namespace {
int g_depth = 0;

QString indent(int level)
{
    return QString(level, QLatin1Char('\t'));
}
} // namespace

QString durationText(std::int64_t microseconds)
{
    const bool negative = microseconds < 0;
    const std::int64_t total = negative ? -microseconds : microseconds;
    const std::int64_t hours = total / 3'600'000'000LL;
    const std::int64_t minutes = total / 60'000'000LL % 60;
    const std::int64_t seconds = total / 1'000'000LL % 60;
    const std::int64_t fraction = total % 1'000'000LL;
    return QStringLiteral("%1%2:%3:%4.%5")
        .arg(negative ? QStringLiteral("-") : QString())
        .arg(hours)
        .arg(minutes, 2, 10, QLatin1Char('0'))
        .arg(seconds, 2, 10, QLatin1Char('0'))
        .arg(fraction, 6, 10, QLatin1Char('0'));
}

namespace log_time_detail {

std::int64_t begin(const QString &label)
{
    ++g_depth;
    platform::debugPrint(indent(g_depth) + QLatin1Char(' ') + label + QStringLiteral(" | start"));
    return QDateTime::currentMSecsSinceEpoch();
}

void end(const QString &label, std::int64_t startMs)
{
    const std::int64_t elapsedMs = QDateTime::currentMSecsSinceEpoch() - startMs;
    platform::debugPrint(indent(g_depth) + QLatin1Char(' ') + label + QStringLiteral(" | time: ") +
                         durationText(elapsedMs * 1000));
    --g_depth;
}

void reportFailure(const std::exception_ptr &error)
{
    telemetry::debugPrintException(error);
}

int depth()
{
    return g_depth;
}

} // namespace log_time_detail

} // namespace kestrum::common
