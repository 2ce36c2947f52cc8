#pragma once

#include "kestrum_common/utils/http_client.h"

#include <QObject>
#include <QTimer>

#include <memory>

namespace kestrum::common {

// Wraps the client that the requests of one batch share. close() only schedules the close:
// 20 ms later the inner client is closed if no request is in flight; requests still
// streaming their bodies keep it open, and it is closed once the last of them ends. A
// request sent before the delay is over cancels the pending close.
class SafeClosingHttpClient final : public QObject
{
    Q_OBJECT

public:
    // ownsInner: whether closing may close the inner client. A client installed by the
    // caller for a wider context stays open.
    SafeClosingHttpClient(std::shared_ptr<HttpClient> inner, bool ownsInner,
                          QObject *parent = nullptr);

    // A client shared by a batch and by each of its downloads; the last holder to let go
    // deletes it from the event loop, never from inside one of its own signals.
    [[nodiscard]] static std::shared_ptr<SafeClosingHttpClient>
    create(std::shared_ptr<HttpClient> inner, bool ownsInner);

    // Counts the request as in flight until its reply has finished (body included).
    [[nodiscard]] QNetworkReply *get(const QNetworkRequest &request);
    void close();

    [[nodiscard]] int inFlightCount() const { return m_inFlight; }
    [[nodiscard]] const HttpClient &inner() const { return *m_inner; }

private:
    void onCloseTimer();

    std::shared_ptr<HttpClient> m_inner;
    bool m_ownsInner;
    int m_inFlight = 0;
    bool m_closeRequested = false;
    QTimer m_closeTimer;
};

} // namespace kestrum::common
