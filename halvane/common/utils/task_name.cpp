#include "halvane/common/utils/task_name.h"

#include "kestrum_telemetry/kestrum_telemetry_logger.h"

#include <array>
#include <utility>

namespace halvane {

std::optional<TaskName> TaskNameFactory::fromKestrumServerCode(const QString &code)
{
    static const std::array<std::pair<const char *, TaskName>, 7> kCodes{{
        {"box", TaskName::box},
        {"cuboid", TaskName::cuboid},
        {"classification", TaskName::classification},
        {"crop", TaskName::crop},
        {"polygon", TaskName::polygon},
        {"image segmentation", TaskName::imageSegmentation},
        {"object mask", TaskName::objectMask},
    }};
    for (const auto &[serverCode, name] : kCodes) {
        if (code == QLatin1String(serverCode))
            return name;
    }
    kestrum::telemetry::debugPrintAndCaptureException(
        QStringLiteral("Task name is not defined for ") + code);
    return std::nullopt;
}

} // namespace halvane
