#include "kestrum_common/records/file_loader.h"

#include "kestrum_common/utils/http_client.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QScopeGuard>

#include <QCoroNetworkReply>

namespace kestrum::common {

FileLoader::FileLoader(qint64 maxBytes)
    : m_maxBytes(maxBytes), m_network(std::make_unique<QNetworkAccessManager>())
{}

FileLoader::~FileLoader() = default;

QCoro::Task<QByteArray> FileLoader::loadFromInternetAndCache(FileLoaderCacheInfo info, QUrl uri)
{
    Q_UNUSED(info);
    QNetworkRequest request(uri);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    // The manager owns the reply; this frame only hands it back when done.
    QPointer<QNetworkReply> reply = m_network->get(request);
    const auto release = qScopeGuard([reply] {
        if (reply)
            reply->deleteLater();
    });
    bool tooLarge = false;
    QNetworkReply *raw = reply;
    const qint64 limit = m_maxBytes;
    QObject::connect(raw, &QNetworkReply::downloadProgress, raw,
                     [raw, limit, &tooLarge](qint64 received, qint64) {
                         if (received > limit && !tooLarge) {
                             tooLarge = true;
                             raw->abort();
                         }
                     });
    co_await qCoro(raw).waitForFinished();
    if (!reply)
        throw HttpClientError("Could not load " + uri.toDisplayString().toStdString() +
                              ": the loader is gone");
    if (tooLarge)
        throw HttpClientError("File is larger than " + std::to_string(limit) +
                              " bytes: " + uri.toDisplayString().toStdString());
    const QVariant statusValue = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const int status = statusValue.isValid() ? statusValue.toInt() : 0;
    if (status != 0 && (status < 200 || status > 299))
        throw HttpClientError("Could not load " + uri.toDisplayString().toStdString() +
                              ": HTTP status " + std::to_string(status));
    // No answer at all, or an answer cut short.
    if (reply->error() != QNetworkReply::NoError || status == 0)
        throw HttpClientError("Could not load " + uri.toDisplayString().toStdString() + ": " +
                              reply->errorString().toStdString());
    co_return reply->readAll();
}

QCoro::Task<QString> FileLoader::loadFromInternetAndCacheAsString(FileLoaderCacheInfo info,
                                                                  QUrl uri)
{
    const QByteArray bytes = co_await loadFromInternetAndCache(info, std::move(uri));
    co_return QString::fromLatin1(bytes);
}

} // namespace kestrum::common
