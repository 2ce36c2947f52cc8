#include "kestrum_common/utils/precache_image.h"

#include "kestrum_common/utils/log_time_sync.h"

#include "kestrum_telemetry/kestrum_telemetry_logger.h"
#include "platform/console/console_print.h"

#include <chrono>
#include <exception>

namespace kestrum::common {

namespace {
constexpr int kRetries = 3;
constexpr std::chrono::milliseconds kRetryDelay{100};
} // namespace

QCoro::Task<QImage> precacheAndReturnImage(ImageProvider provider, core::Clock &clock)
{
    for (int retriesLeft = kRetries;; --retriesLeft) {
        std::exception_ptr failure;
        try {
            auto attempt = provider.load();
            co_return co_await attempt;
        } catch (...) {
            failure = std::current_exception();
        }
        if (retriesLeft <= 0) {
            telemetry::debugPrintException(failure);
            std::rethrow_exception(failure);
        }
        platform::debugPrint(QStringLiteral("Failed to precache and return ") +
                             provider.description + QStringLiteral(". Retrying in ") +
                             durationText(std::chrono::microseconds(kRetryDelay).count()) +
                             QLatin1Char('.'));
        auto pause = sleepFor(clock, kRetryDelay);
        co_await pause;
    }
}

} // namespace kestrum::common
