#include "halvane/datasets/sequences/view/saving/sequence_save_error_message.h"

#include "halvane/i18n/s.h"

#include <kestrum_api/extensions/api_client_error_codes.h>
#include <kestrum_api/extensions/api_http_exception.h>

namespace halvane::sequences {

namespace {

enum class SaveFailureKind { connection, server, other };

SaveFailureKind saveFailureKind(const std::exception_ptr &error)
{
    if (!error)
        return SaveFailureKind::other;
    try {
        std::rethrow_exception(error);
    } catch (const kestrum::api::ApiHttpException &exception) {
        return exception.responseCode() ? SaveFailureKind::server : SaveFailureKind::connection;
    } catch (...) {
        return SaveFailureKind::other;
    }
}

bool isApiClientTransportCode(const QString &code)
{
    return code == QLatin1String(kestrum::api::kNetworkErrorCode) ||
           code == QLatin1String(kestrum::api::kRequestTimeoutErrorCode);
}

bool isApiClientOwnCode(const QString &code)
{
    return isApiClientTransportCode(code) ||
           code == QLatin1String(kestrum::api::kResponseTooLargeErrorCode) ||
           code == QLatin1String(kestrum::api::kInvalidResponseBodyErrorCode);
}

QString saveErrorCodeOf(const kestrum::api::ApiHttpException &exception)
{
    const auto code = exception.errorCode();
    if (code && !code->isEmpty() && !isApiClientOwnCode(*code))
        return *code;
    if (code && isApiClientTransportCode(*code))
        return QStringLiteral("HV-NET");
    if (const auto &status = exception.responseCode())
        return QStringLiteral("HV-") + QString::number(*status);
    return code ? QStringLiteral("HV-ERR") : QStringLiteral("HV-NET");
}

} // namespace

QString saveErrorCode(const std::exception_ptr &error)
{
    if (!error)
        return QStringLiteral("HV-ERR");
    try {
        std::rethrow_exception(error);
    } catch (const kestrum::api::ApiHttpException &exception) {
        return saveErrorCodeOf(exception);
    } catch (...) {
        return QStringLiteral("HV-ERR");
    }
}

QString buildSaveErrorMessage(const S &texts, const std::exception_ptr &error)
{
    QString reason;
    switch (saveFailureKind(error)) {
    case SaveFailureKind::connection:
        reason = texts.segmentationSubmission_saveFailedConnection();
        break;
    case SaveFailureKind::server:
        reason = texts.segmentationSubmission_saveFailedServer();
        break;
    case SaveFailureKind::other:
        reason = texts.segmentationSubmission_saveFailedMessage();
        break;
    }
    return reason + QStringLiteral("\n\n") +
           texts.segmentationSubmission_saveFailedCode(saveErrorCode(error));
}

} // namespace halvane::sequences
