#include "kestrum_common/utils/file_loader.h"

#include "kestrum_common/utils/download_stall_guard.h"
#include "kestrum_common/utils/future_completer.h"
#include "kestrum_common/utils/http_client.h"
#include "kestrum_common/utils/safe_closing_http_client.h"

#include <QNetworkReply>

namespace kestrum::common::file_loader {

namespace {

// Small text files only; anything larger is refused rather than held.
constexpr qint64 kMaxTextBytes = 64 * 1024 * 1024;

} // namespace

QFuture<QString> loadFromInternetAndCacheAsString(std::shared_ptr<SafeClosingHttpClient> client,
                                                  const QUrl &address)
{
    auto completer = std::make_shared<FutureCompleter<QString>>();
    QNetworkReply *reply = nullptr;
    try {
        reply = client->get(QNetworkRequest(address));
    } catch (...) {
        completer->fail(std::current_exception());
        return completer->future();
    }
    auto body = std::make_shared<QByteArray>();
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, body, completer] {
        body->append(reply->readAll());
        if (body->size() > kMaxTextBytes) {
            completer->fail(std::make_exception_ptr(
                HttpClientError("The file is too large to be read as text")));
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, body, completer, client] {
        reply->deleteLater();
        body->append(reply->readAll());
        const bool answered = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
        if (!answered || (reply->error() != QNetworkReply::NoError &&
                          reply->error() < QNetworkReply::ContentAccessDenied)) {
            completer->fail(std::make_exception_ptr(
                HttpClientError(DownloadStallGuard::failureText(*reply).toStdString())));
            return;
        }
        completer->complete(QString::fromLatin1(*body));
    });
    return completer->future();
}

} // namespace kestrum::common::file_loader
