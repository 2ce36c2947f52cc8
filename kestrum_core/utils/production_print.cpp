#include "kestrum_core/utils/production_print.h"

#include "platform/console/console_print.h"

namespace kestrum::core {

void productionPrint(const QString &text)
{
    try {
        platform::consolePrint(QStringLiteral("[Kestrum] ") + text);
    } catch (...) {
    }
}

} // namespace kestrum::core
