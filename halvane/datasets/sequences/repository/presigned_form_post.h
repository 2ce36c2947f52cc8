#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <QCoroTask>

#include <functional>
#include <optional>
#include <vector>

namespace kestrum::binary {
class KestrumBinaryByteStream;
} // namespace kestrum::binary

namespace kestrum::common {
class HttpClient;
} // namespace kestrum::common

namespace halvane::sequences {

// One multipart POST of a file to a presigned storage form. Text fields go first, in the
// given order, then the file part named "file". The file's bytes are streamed into the
// request as they are produced; the request carries the exact body length.
struct PresignedFormPost
{
    QUrl url;
    // Form fields in wire order: the form's own fields and the caller's extra ones.
    QList<QPair<QByteArray, QByteArray>> fields;
    // Request headers besides the multipart content type and the length.
    QList<QPair<QByteArray, QByteArray>> headers;
    // The file part's file name; none leaves the attribute out.
    std::optional<QByteArray> fileName;
    // The exact number of bytes the file part holds.
    qint64 fileSize = 0;
};

// How a post ended: the storage's status and reason phrase, or no status when it failed
// without an answer (then error holds why).
struct PresignedFormPostResult
{
    std::optional<int> status;
    QByteArray reason;
    std::optional<QString> error;

    [[nodiscard]] bool isSuccessful() const { return status && *status >= 200 && *status <= 299; }
};

// Posts the form; the body streams from the container stream. A stream that ends short of or
// beyond fileSize fails the post. Never throws for network or storage failures.
QCoro::Task<PresignedFormPostResult>
postPresignedForm(kestrum::common::HttpClient &client, PresignedFormPost post,
                  kestrum::binary::KestrumBinaryByteStream &file);

// The same with the file already in memory.
QCoro::Task<PresignedFormPostResult> postPresignedForm(kestrum::common::HttpClient &client,
                                                       PresignedFormPost post, QByteArray file);

} // namespace halvane::sequences
