#pragma once

#include "kestrum_api/models/claim_session.h"
#include "kestrum_api/models/session_definition.h"

#include <QString>

namespace kestrum::api {

// The text form in which the running work session keeps its claimed session and its session
// contract on the local disk: the JSON text of the record's writer, read back by the record's
// reader. Date-times are written in UTC, so a read-back record holds the same instants.
// Reading fails with ApiReadError: a format error when the text is no JSON, otherwise the
// record reader's error.
[[nodiscard]] QString storedRecordText(const ClaimSession &session);
[[nodiscard]] QString storedRecordText(const SessionDefinition &definition);
[[nodiscard]] ClaimSession claimSessionFromStoredText(const QString &text);
[[nodiscard]] SessionDefinition sessionDefinitionFromStoredText(const QString &text);

} // namespace kestrum::api
