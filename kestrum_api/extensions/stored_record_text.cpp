#include "kestrum_api/extensions/stored_record_text.h"

#include "kestrum_api/runtime/api_read_error.h"
#include "kestrum_api/runtime/api_record_codec.h"
#include "kestrum_core/json/outside_json.h"

#include <nlohmann/json.hpp>

#include <string>

namespace kestrum::api {
namespace {

template <typename Record> QString writeText(const Record &record)
{
    return QString::fromStdString(record.toJson().dump());
}

template <typename Record> Record readText(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    // A damaged or foreign file becomes a read error of its own kind.
    const auto fail = [](const char *why) {
        return ApiReadError(ApiReadError::Kind::format,
                            {std::string(Record::kTypeName), std::string(), -1}, why);
    };
    Json parsed;
    try {
        parsed = core::parseOutsideJson(core::jsonTextOf(utf8));
    } catch (const core::OutsideJsonError &error) {
        throw fail(error.reason() == core::OutsideJsonError::Reason::tooDeep
                       ? "stored text nests too deeply"
                       : "stored text is not JSON");
    }
    // Our own text nests no deeper than the writer made it; a damaged or foreign file may.
    if (codec::nestsDeeperThan(parsed, codec::kMaxNesting))
        throw fail("stored text nests too deeply");
    return Record::fromJson(parsed);
}

} // namespace

QString storedRecordText(const ClaimSession &session)
{
    return writeText(session);
}

QString storedRecordText(const SessionDefinition &definition)
{
    return writeText(definition);
}

ClaimSession claimSessionFromStoredText(const QString &text)
{
    return readText<ClaimSession>(text);
}

SessionDefinition sessionDefinitionFromStoredText(const QString &text)
{
    return readText<SessionDefinition>(text);
}

} // namespace kestrum::api
