#pragma once

#include <QString>

namespace kestrum::common {

// Quality-control status of an annotated object of a sequence result.
enum class ResultQcStatus {
    inProgress,
    inReview,
    annotationComplete,
    kestrumAccepted,
    customerAccepted,
    openQcIssues
};

// "ResultQcStatus." followed by the member name.
[[nodiscard]] QString toString(ResultQcStatus status);

} // namespace kestrum::common

#include <optional>

namespace kestrum::common {

// The member of the given name ("inReview"); nothing for any other text.
[[nodiscard]] std::optional<ResultQcStatus> resultQcStatusFromName(const QString &name);

} // namespace kestrum::common
