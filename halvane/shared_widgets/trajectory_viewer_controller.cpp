#include "halvane/shared_widgets/trajectory_viewer_controller.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringDecoder>

namespace halvane {

namespace {

bool isSocketFailure(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
        return true;
    default:
        return false;
    }
}

} // namespace

TrajectoryViewerController::TrajectoryViewerController(QUrl url, QNetworkAccessManager &network,
                                                       kestrum::core::Clock &clock, QObject *parent)
    : Cubit(TrajectoryViewerState{}, parent), m_url(std::move(url)), m_network(network),
      m_clock(clock)
{
    load();
}

TrajectoryViewerController::~TrajectoryViewerController()
{
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
}

void TrajectoryViewerController::load()
{
    emit(TrajectoryViewerState{});
    if (!m_url.isValid() ||
        (m_url.scheme() != QLatin1String("http") && m_url.scheme() != QLatin1String("https"))) {
        fail(QStringLiteral("Unexpected Error: unsupported trajectory address"));
        return;
    }
    QNetworkRequest request(m_url);
    m_reply = m_network.get(request);
    m_timeout = m_clock.createTimer(this);
    connect(m_timeout.get(), &kestrum::core::ClockTimer::timeout, this, [this] {
        m_timedOut = true;
        if (m_reply) {
            m_reply->abort();
        }
    });
    m_timeout->start(kTimeout, true);
    connect(m_reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64) {
        if (received > kMaxBodyBytes && m_reply) {
            m_tooLarge = true;
            m_reply->abort();
        }
    });
    connect(m_reply, &QNetworkReply::finished, this, &TrajectoryViewerController::finish);
}

void TrajectoryViewerController::fail(const QString &message)
{
    TrajectoryViewerState state;
    state.status = TrajectoryViewerStatus::errorLoading;
    state.message = message;
    emit(state);
}

void TrajectoryViewerController::finish()
{
    QNetworkReply *reply = m_reply;
    if (reply == nullptr) {
        return;
    }
    reply->deleteLater();
    m_reply = nullptr;
    if (m_timeout) {
        m_timeout->stop();
    }
    if (m_timedOut) {
        fail(QStringLiteral("Request Timed Out: no answer within %1 s from %2")
                 .arg(kTimeout.count() / 1000)
                 .arg(m_url.host()));
        return;
    }
    if (m_tooLarge) {
        fail(QStringLiteral("Unexpected Error: the trajectory file is larger than %1 bytes")
                 .arg(kMaxBodyBytes));
        return;
    }
    const QVariant statusValue = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!statusValue.isValid()) {
        const QString prefix = isSocketFailure(reply->error())
                                   ? QStringLiteral("Network Error: ")
                                   : (reply->error() == QNetworkReply::TimeoutError
                                          ? QStringLiteral("Request Timed Out: ")
                                          : QStringLiteral("Unexpected Error: "));
        fail(prefix + reply->errorString());
        return;
    }
    const int status = statusValue.toInt();
    if (status != 200) {
        fail(QStringLiteral("HTTP Error: %1 %2")
                 .arg(status)
                 .arg(QString::fromUtf8(
                     reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray())));
        return;
    }
    if (reply->error() != QNetworkReply::NoError) {
        // The answer started but broke off.
        fail((isSocketFailure(reply->error()) ? QStringLiteral("Network Error: ")
                                              : QStringLiteral("Unexpected Error: ")) +
             reply->errorString());
        return;
    }
    const QByteArray body = reply->readAll();
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(body);
    if (utf8.hasError()) {
        fail(QStringLiteral("Decoding Error: the file is not valid UTF-8"));
        return;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        fail(QStringLiteral("JSON Format Error: ") + parseError.errorString() +
             QStringLiteral(" at offset %1").arg(parseError.offset));
        return;
    }
    if (!document.isObject()) {
        fail(QStringLiteral("Decoding Error: the top level is not a JSON object"));
        return;
    }
    TrajectoryViewerState state;
    state.status = TrajectoryViewerStatus::loaded;
    state.json = document.object();
    emit(state);
}

} // namespace halvane
