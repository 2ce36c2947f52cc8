#include "kestrum_common/utils/http2_support_probe.h"

#include "kestrum_common/utils/future_completer.h"

#include <QCoroFuture>
#include <QSslSocket>
#include <QTimer>

#include <memory>

namespace kestrum::common {

namespace {

const QByteArray kHttp2Protocol = QByteArrayLiteral("h2");

} // namespace

Http2SupportProbe::Http2SupportProbe(QSslConfiguration tls, std::chrono::milliseconds timeout,
                                     QObject *parent)
    : QObject(parent), m_tls(std::move(tls)), m_timeout(timeout)
{}

QFuture<bool> Http2SupportProbe::supportsHttp2(const QUrl &address)
{
    if (address.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0 ||
        address.host().isEmpty())
        return QtFuture::makeReadyFuture(false);
    const int port = address.port(443);
    const QString key = address.host().toLower() + QLatin1Char(':') + QString::number(port);
    const auto found = m_answers.constFind(key);
    if (found != m_answers.constEnd())
        return *found;
    QFuture<bool> answer = probe(address.host(), port);
    m_answers.insert(key, answer);
    return answer;
}

QFuture<bool> Http2SupportProbe::probe(const QString &host, int port)
{
    auto completer = std::make_shared<FutureCompleter<bool>>();
    QFuture<bool> answer = completer->future();
    auto *socket = new QSslSocket(this);
    auto *timer = new QTimer(socket);
    timer->setSingleShot(true);
    // Settles once: destroys the connection and answers.
    auto settle = [socket, completer](bool supported) {
        if (completer->isCompleted())
            return;
        completer->complete(supported);
        socket->disconnect();
        socket->abort();
        socket->deleteLater();
    };
    connect(socket, &QSslSocket::encrypted, socket, [socket, settle] {
        settle(socket->sslConfiguration().nextNegotiatedProtocol() == kHttp2Protocol);
    });
    connect(socket, &QSslSocket::errorOccurred, socket,
            [settle](QAbstractSocket::SocketError) { settle(false); });
    connect(socket, &QSslSocket::sslErrors, socket,
            [settle](const QList<QSslError> &) { settle(false); });
    connect(socket, &QSslSocket::disconnected, socket, [settle] { settle(false); });
    connect(timer, &QTimer::timeout, socket, [settle] { settle(false); });
    QSslConfiguration configuration = m_tls;
    configuration.setAllowedNextProtocols({kHttp2Protocol});
    socket->setSslConfiguration(configuration);
    timer->start(m_timeout);
    socket->connectToHostEncrypted(host, static_cast<quint16>(port));
    return answer;
}

Http2SupportProbe &Http2SupportProbe::shared()
{
    static auto *instance = new Http2SupportProbe();
    return *instance;
}

QCoro::Task<bool> doesSupportHttp2(const QUrl &address)
{
    QFuture<bool> answer = Http2SupportProbe::shared().supportsHttp2(address);
    co_return co_await answer;
}

} // namespace kestrum::common
