#include "kestrum_common/records/result_qc_status.h"

namespace kestrum::common {

QString toString(ResultQcStatus status)
{
    const char *name = "inProgress";
    switch (status) {
    case ResultQcStatus::inProgress:
        name = "inProgress";
        break;
    case ResultQcStatus::inReview:
        name = "inReview";
        break;
    case ResultQcStatus::annotationComplete:
        name = "annotationComplete";
        break;
    case ResultQcStatus::kestrumAccepted:
        name = "kestrumAccepted";
        break;
    case ResultQcStatus::customerAccepted:
        name = "customerAccepted";
        break;
    case ResultQcStatus::openQcIssues:
        name = "openQcIssues";
        break;
    }
    return QStringLiteral("ResultQcStatus.") + QLatin1String(name);
}

} // namespace kestrum::common

namespace kestrum::common {

std::optional<ResultQcStatus> resultQcStatusFromName(const QString &name)
{
    for (int i = 0; i <= int(ResultQcStatus::openQcIssues); ++i) {
        const auto status = ResultQcStatus(i);
        if (toString(status).mid(int(sizeof("ResultQcStatus.")) - 1) == name)
            return status;
    }
    return std::nullopt;
}

} // namespace kestrum::common
