#include "halvane/datasets/sequences/page/sequence_export_validator.h"

#include "kestrum_common/utils/http_client.h"
#include "kestrum_core/json/outside_json.h"

#include <nlohmann/json.hpp>

#include <QCoroNetworkReply>
#include <QNetworkReply>
#include <QUrlQuery>

#include <memory>

namespace halvane::sequences {

namespace {

struct ValidatorBatchEnding
{
    const char *suffix;
    const char *projectType;
};
constexpr ValidatorBatchEnding kValidatorBatchEndings[] = {
    {"_sf_bev", "objects"}, {"_lane_bev", "lanes"}, {"_tli2", "traffic_lights"}};

constexpr qint64 kValidatorAnswerMaxBytes = 64 * 1024;

QUrl validatorUrl(const QString &host, const QString &path,
                  const QList<QPair<QString, QString>> &query)
{
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(host);
    url.setPath(path);
    QUrlQuery items;
    for (const auto &[key, value] : query)
        items.addQueryItem(key, QString::fromUtf8(QUrl::toPercentEncoding(value)));
    url.setQuery(items);
    return url;
}

} // namespace

std::optional<ExportValidatorTarget>
exportValidatorTarget(const std::optional<QString> &datasetName, const QString &datasetSlug,
                      const QString &sessionName)
{
    const QString batch =
        datasetName.value_or(QString(datasetSlug).replace(QLatin1Char('-'), QLatin1Char('_')));
    for (const ValidatorBatchEnding &ending : kValidatorBatchEndings) {
        if (batch.endsWith(QLatin1String(ending.suffix)))
            return ExportValidatorTarget{QString::fromLatin1(ending.projectType), batch,
                                         sessionName};
    }
    return std::nullopt;
}

QUrl exportValidatorResolveUrl(const QString &host, const ExportValidatorTarget &target)
{
    return validatorUrl(host, QStringLiteral("/api/public/validator/resolve-link"),
                        {{QStringLiteral("projectType"), target.projectType},
                         {QStringLiteral("batchName"), target.batchName},
                         {QStringLiteral("sessionName"), target.sessionName}});
}

QUrl exportValidatorFallbackUrl(const QString &host, const ExportValidatorTarget &target)
{
    return validatorUrl(host, QStringLiteral("/ombrel/exports/validator"),
                        {{QStringLiteral("project"), target.projectType},
                         {QStringLiteral("batch"), target.batchName},
                         {QStringLiteral("session"), target.sessionName}});
}

std::optional<QUrl> acceptedExportValidatorUrl(const QString &text, const QString &host)
{
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QStringLiteral("https") || host.isEmpty() ||
        url.host().compare(host, Qt::CaseInsensitive) != 0 || !url.userInfo().isEmpty())
        return std::nullopt;
    return url;
}

QCoro::Task<QUrl> resolveExportValidatorLink(kestrum::common::HttpClient &client, QString host,
                                             ExportValidatorTarget target)
{
    const QUrl fallback = exportValidatorFallbackUrl(host, target);
    try {
        std::unique_ptr<QNetworkReply> reply(
            client.get(QNetworkRequest(exportValidatorResolveUrl(host, target))));
        auto finished = qCoro(reply.get()).waitForFinished();
        co_await finished;
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->error() != QNetworkReply::NoError || status != 200)
            co_return fallback;
        const QByteArray body = reply->read(kValidatorAnswerMaxBytes + 1);
        if (body.size() > kValidatorAnswerMaxBytes)
            co_return fallback;
        const auto json = kestrum::core::tryParseOutsideJson(kestrum::core::jsonTextOf(body));
        if (!json || !json->is_object())
            co_return fallback;
        const auto found = json->find("url");
        if (found == json->end() || !found->is_string())
            co_return fallback;
        co_return acceptedExportValidatorUrl(QString::fromStdString(found->get<std::string>()),
                                             host)
            .value_or(fallback);
    } catch (...) {
        co_return fallback;
    }
}

} // namespace halvane::sequences
