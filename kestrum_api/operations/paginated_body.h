#pragma once

#include "kestrum_api/extensions/api_request.h"
#include "kestrum_api/extensions/swagger.h"
#include "kestrum_api/operations/json_object_splitter.h"

#include <nlohmann/json_fwd.hpp>

#include <QObject>
#include <QTimer>

#include <exception>
#include <functional>
#include <memory>
#include <vector>

class QNetworkAccessManager;
class QNetworkReply;

namespace kestrum::api {

// The network side of one streamed list: sends one request on a network manager of its own,
// announces the head, then hands over each top-level JSON object of the body as it arrives.
//
// The body is consumed only while reading is on, so no object is lost between the head and
// the first listener; until then the connection's read buffer fills and the transfer pauses.
class PaginatedBody : public QObject
{
    Q_OBJECT

public:
    using ObjectSink = std::function<void(const Json &)>;
    using ErrorSink = std::function<void(std::exception_ptr)>;
    using DoneSink = std::function<void()>;

    // The request must be final: interceptors applied, body encoded.
    PaginatedBody(const ApiRequest &request, ApiClientOptions options);
    ~PaginatedBody() override;

    void send();

    // After headArrived: the failure of the call (sending failed, or a status outside
    // 200-299 as ApiHttpException with the answer's body), or null.
    [[nodiscard]] std::exception_ptr failure() const { return m_failure; }
    [[nodiscard]] const ApiHeaders &headers() const { return m_headers; }
    [[nodiscard]] const QUrl &url() const { return m_url; }

    // Hands over the body: every object (or one error per object that is not a JSON object),
    // then at most one error that ends the body, then done. Sinks are never called after
    // cancel() or done.
    void startReading(ObjectSink objects, ErrorSink errors, DoneSink done);
    // Stops reading and closes the connection.
    void cancel();

Q_SIGNALS:
    void headArrived();

private:
    void onMetaData();
    void onFinished();
    void announceHead();
    void consume();
    void endBody();
    void fail(std::exception_ptr error);
    void close();

    QUrl m_url;
    QByteArray m_method;
    ApiHeaders m_requestHeaders;
    std::optional<QByteArray> m_requestBody;
    ApiClientOptions m_options;
    std::unique_ptr<QNetworkAccessManager> m_network;
    QNetworkReply *m_reply = nullptr;
    QTimer m_idle;
    bool m_timedOut = false;
    bool m_headAnnounced = false;
    bool m_finished = false;
    bool m_reading = false;
    bool m_closed = false;
    std::exception_ptr m_failure;
    ApiHeaders m_headers;
    JsonObjectSplitter m_splitter;
    std::vector<char> m_chunk;
    ObjectSink m_objects;
    ErrorSink m_errors;
    DoneSink m_done;
};

} // namespace kestrum::api
