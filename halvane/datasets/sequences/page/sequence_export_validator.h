#pragma once

#include <QCoroTask>
#include <QString>
#include <QUrl>

#include <optional>

namespace kestrum::common {
class HttpClient;
}

namespace halvane::sequences {

// Where the export validator of one customer opens a sequence: the batch (dataset name), the
// session (sequence name) and the project type that the batch name's ending gives.
struct ExportValidatorTarget
{
    QString projectType;
    QString batchName;
    QString sessionName;

    bool operator==(const ExportValidatorTarget &) const = default;
};

// The target for a dataset name ("..._sf_bev" objects, "..._lane_bev" lanes, "..._tli2"
// traffic lights); while the dataset is not loaded the slug stands in with "-" read as "_".
// None for other datasets or without a host.
[[nodiscard]] std::optional<ExportValidatorTarget>
exportValidatorTarget(const std::optional<QString> &datasetName, const QString &datasetSlug,
                      const QString &sessionName);

// GET https://<host>/api/public/validator/resolve-link with projectType, batchName, sessionName.
[[nodiscard]] QUrl exportValidatorResolveUrl(const QString &host,
                                             const ExportValidatorTarget &target);
// https://<host>/ombrel/exports/validator with project, batch and session.
[[nodiscard]] QUrl exportValidatorFallbackUrl(const QString &host,
                                              const ExportValidatorTarget &target);
// The resolved address only when it is https on the validator's own host; none otherwise.
[[nodiscard]] std::optional<QUrl> acceptedExportValidatorUrl(const QString &text,
                                                             const QString &host);

// The validator's address of the target: the resolved link when the service answers 200 with
// an object whose "url" is an accepted address, else the fallback address. Never throws.
[[nodiscard]] QCoro::Task<QUrl> resolveExportValidatorLink(kestrum::common::HttpClient &client,
                                                           QString host,
                                                           ExportValidatorTarget target);

} // namespace halvane::sequences
