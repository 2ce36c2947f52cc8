#include "halvane/datasets/sequences/repository/presigned_form_post.h"

#include "halvane/datasets/sequences/repository/presigned_form_body_device.h"

#include "kestrum_binary/kestrum_binary_byte_stream.h"
#include "kestrum_common/utils/http_client.h"
#include "kestrum_telemetry/kestrum_telemetry_logger.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QUuid>

#include <QCoroNetworkReply>

#include <memory>

namespace halvane::sequences {

namespace {

QByteArray formBoundaryText()
{
    return "----HalvaneFormBoundary" + QUuid::createUuid().toString(QUuid::Id128).toLatin1();
}

QByteArray quotedFormName(const QByteArray &name)
{
    QByteArray quoted = name;
    quoted.replace('\\', "\\\\").replace('"', "\\\"").replace('\r', ' ').replace('\n', ' ');
    return '"' + quoted + '"';
}

QByteArray formHead(const PresignedFormPost &post, const QByteArray &boundary)
{
    QByteArray head;
    for (const auto &[name, value] : post.fields) {
        head += "--" + boundary +
                "\r\nContent-Disposition: form-data; name=" + quotedFormName(name) + "\r\n\r\n" +
                value + "\r\n";
    }
    head += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"file\"";
    if (post.fileName)
        head += "; filename=" + quotedFormName(*post.fileName);
    head += "\r\nContent-Type: application/octet-stream\r\n\r\n";
    return head;
}

struct StartedFormPost
{
    QPointer<QNetworkReply> reply;
    std::unique_ptr<PresignedFormBodyDevice> body;
};

StartedFormPost startFormPost(kestrum::common::HttpClient &client, const PresignedFormPost &post)
{
    const QByteArray boundary = formBoundaryText();
    StartedFormPost started;
    started.body = std::make_unique<PresignedFormBodyDevice>(
        formHead(post, boundary), post.fileSize, "\r\n--" + boundary + "--\r\n");
    QNetworkRequest request(post.url);
    for (const auto &[name, value] : post.headers)
        request.setRawHeader(name, value);
    request.setRawHeader("Content-Type", "multipart/form-data; boundary=" + boundary);
    request.setHeader(QNetworkRequest::ContentLengthHeader, started.body->totalSize());
    // A storage form is not the service: nothing of the app's session goes with it.
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    started.reply = client.post(request, started.body.get());
    return started;
}

QCoro::Task<PresignedFormPostResult> finishFormPost(StartedFormPost started)
{
    QPointer<QNetworkReply> reply = started.reply;
    if (reply && !reply->isFinished()) {
        auto finished = qCoro(reply.data()).waitForFinished();
        co_await finished;
    }
    PresignedFormPostResult result;
    if (!reply) {
        result.error = QStringLiteral("The post ended with its client");
        co_return result;
    }
    reply->deleteLater();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (started.body->failure()) {
        result.error = *started.body->failure();
    } else if (status.isValid() && status.toInt() > 0) {
        result.status = status.toInt();
        result.reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray();
    } else {
        result.error = reply->errorString();
    }
    co_return result;
}

} // namespace

QCoro::Task<PresignedFormPostResult>
postPresignedForm(kestrum::common::HttpClient &client, PresignedFormPost post,
                  kestrum::binary::KestrumBinaryByteStream &file)
{
    StartedFormPost started;
    try {
        started = startFormPost(client, post);
    } catch (const std::exception &error) {
        co_return PresignedFormPostResult{std::nullopt, {}, QString::fromUtf8(error.what())};
    }
    // The device lives until the post has finished; the stream's chunks go straight into it.
    QPointer<PresignedFormBodyDevice> body(started.body.get());
    file.listen(started.body.get(), {[body](const QByteArray &chunk) {
                                         if (body)
                                             body->appendFileChunk(chunk);
                                     },
                                     [body, reply = started.reply](std::exception_ptr error) {
                                         if (!body)
                                             return;
                                         body->failFile(kestrum::telemetry::describeError(error));
                                         if (reply)
                                             reply->abort();
                                     },
                                     [body, reply = started.reply] {
                                         if (!body)
                                             return;
                                         body->finishFile();
                                         if (body->failure() && reply)
                                             reply->abort();
                                     }});
    auto finishing = finishFormPost(std::move(started));
    co_return co_await std::move(finishing);
}

QCoro::Task<PresignedFormPostResult> postPresignedForm(kestrum::common::HttpClient &client,
                                                       PresignedFormPost post, QByteArray file)
{
    post.fileSize = file.size();
    StartedFormPost started;
    try {
        started = startFormPost(client, post);
    } catch (const std::exception &error) {
        co_return PresignedFormPostResult{std::nullopt, {}, QString::fromUtf8(error.what())};
    }
    started.body->appendFileChunk(file);
    started.body->finishFile();
    auto finishing = finishFormPost(std::move(started));
    co_return co_await std::move(finishing);
}

} // namespace halvane::sequences
