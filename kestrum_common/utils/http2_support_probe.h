#pragma once

#include <QCoroTask>
#include <QFuture>
#include <QHash>
#include <QObject>
#include <QSslConfiguration>
#include <QUrl>

#include <chrono>

namespace kestrum::common {

// Finds out whether a storage host speaks HTTP/2: a TLS handshake offering only "h2".
// Each host and port is probed once; its answer (also a failure or a time-out, which count
// as "not HTTP/2") is kept for the life of the probe, and concurrent askers share one probe.
class Http2SupportProbe final : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kDefaultTimeout{3000};

    explicit Http2SupportProbe(QSslConfiguration tls = QSslConfiguration::defaultConfiguration(),
                               std::chrono::milliseconds timeout = kDefaultTimeout,
                               QObject *parent = nullptr);

    // True when the address's host negotiates "h2". Plain "http" addresses are never
    // HTTP/2 over TLS and are answered at once. Never fails.
    [[nodiscard]] QFuture<bool> supportsHttp2(const QUrl &address);

    // The probe shared by the app's downloads.
    static Http2SupportProbe &shared();

private:
    [[nodiscard]] QFuture<bool> probe(const QString &host, int port);

    QSslConfiguration m_tls;
    std::chrono::milliseconds m_timeout;
    QHash<QString, QFuture<bool>> m_answers;
};

// The shared probe's answer for the address.
[[nodiscard]] QCoro::Task<bool> doesSupportHttp2(const QUrl &address);

} // namespace kestrum::common
