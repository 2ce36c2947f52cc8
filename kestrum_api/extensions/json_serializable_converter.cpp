#include "json_serializable_converter.h"

#include "kestrum_core/utils/production_print.h"

#include "kestrum_api/runtime/api_record_codec.h"

namespace kestrum::api::converter_detail {

void mismatch(const char *expected, const Json &found)
{
    throw ApiBodyMismatch(std::string("The answer is not ") + expected + ": it is " +
                          codec::kindName(found));
}

void warnNotJson(int statusCode)
{
    core::productionPrint(
        QStringLiteral("The body of a %1 answer is not JSON; keeping it as text").arg(statusCode));
}

} // namespace kestrum::api::converter_detail
