#include "platform/deep_link/deep_link_channel.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>
#endif

namespace platform {

namespace {

// Messages are one line each: "open <link>" or "show".
constexpr char kOpenPrefix[] = "open ";
constexpr char kShowMessage[] = "show";

// A value of the desktop file: keeps only one line and escapes what the format reserves.
QString desktopValue(const QString &value)
{
    QString escaped = value;
    escaped.replace(u'\\', QStringLiteral("\\\\"));
    escaped.replace(u'\n', u' ');
    escaped.replace(u'\r', u' ');
    return escaped;
}

// The Exec key quotes the program path; inside quotes ", `, $ and \ are escaped.
QString execQuoted(const QString &path)
{
    QString quoted;
    for (const QChar c : path) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        quoted += c;
    }
    return u'"' + desktopValue(quoted) + u'"';
}

} // namespace

bool isSameUserPeer(qintptr socketDescriptor)
{
#ifdef Q_OS_UNIX
    if (socketDescriptor < 0)
        return false;
    const int fd = static_cast<int>(socketDescriptor);
#if defined(SO_PEERCRED)
    struct ucred credentials
    {
    };
    socklen_t length = sizeof(credentials);
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0 ||
        length != sizeof(credentials))
        return false;
    return credentials.uid == ::getuid();
#else
    uid_t user = 0;
    gid_t group = 0;
    if (::getpeereid(fd, &user, &group) != 0)
        return false;
    return user == ::getuid();
#endif
#else
    Q_UNUSED(socketDescriptor);
    return true;
#endif
}

DeepLinkChannel::DeepLinkChannel(QString channelName, QString scheme, QObject *parent)
    : QObject(parent), m_channelName(std::move(channelName)), m_scheme(std::move(scheme))
{}

DeepLinkChannel::~DeepLinkChannel() = default;

bool DeepLinkChannel::isAppLink(const QUrl &link) const
{
    return link.isValid() && link.scheme().compare(m_scheme, Qt::CaseInsensitive) == 0;
}

std::optional<QUrl> DeepLinkChannel::linkFromArguments(const QStringList &arguments) const
{
    for (const QString &argument : arguments) {
        if (argument.size() > kMaxLinkBytes)
            continue;
        const QUrl link(argument, QUrl::StrictMode);
        if (isAppLink(link))
            return link;
    }
    return std::nullopt;
}

bool DeepLinkChannel::handToRunningInstance(const std::optional<QUrl> &link, int timeoutMs) const
{
    if (m_channelName.isEmpty())
        return false;
    QLocalSocket socket;
    socket.connectToServer(m_channelName);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    // Whoever listens must be this user: the link may carry an id token.
    if (!isSameUserPeer(socket.socketDescriptor())) {
        socket.abort();
        return false;
    }
    QByteArray message = link && isAppLink(*link) ? QByteArray(kOpenPrefix) + link->toEncoded()
                                                  : QByteArray(kShowMessage);
    message += '\n';
    socket.write(message);
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(timeoutMs);
    return true;
}

bool DeepLinkChannel::listen()
{
    if (m_server)
        return true;
    if (m_channelName.isEmpty())
        return false;
    auto *server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(m_channelName)) {
        // A name left behind by a crashed instance: nobody answers on it, so take it over.
        QLocalSocket probe;
        probe.connectToServer(m_channelName);
        if (probe.waitForConnected(200)) {
            delete server;
            return false;
        }
        QLocalServer::removeServer(m_channelName);
        if (!server->listen(m_channelName)) {
            delete server;
            return false;
        }
    }
    m_server = server;
    connect(server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server->nextPendingConnection()) {
            // Links are taken from this user's own launches only.
            if (!isSameUserPeer(socket->socketDescriptor())) {
                socket->abort();
                socket->deleteLater();
                continue;
            }
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            readFrom(socket);
        }
    });
    return true;
}

void DeepLinkChannel::readFrom(QLocalSocket *socket)
{
    while (socket->canReadLine()) {
        QByteArray line = socket->readLine(kMaxLinkBytes + 2);
        if (!line.endsWith('\n')) {
            socket->abort(); // over-long message: drop it and the connection
            return;
        }
        line.chop(1);
        if (line == kShowMessage) {
            Q_EMIT activationRequested();
        } else if (line.startsWith(kOpenPrefix)) {
            const QUrl link =
                QUrl::fromEncoded(line.mid(int(sizeof(kOpenPrefix)) - 1), QUrl::StrictMode);
            Q_EMIT activationRequested();
            if (isAppLink(link))
                Q_EMIT linkReceived(link);
        }
    }
    if (socket->bytesAvailable() > kMaxLinkBytes)
        socket->abort();
}

std::optional<QString> registerDesktopScheme(const QString &applicationsDir, const QString &appId,
                                             const QString &appName, const QString &scheme,
                                             const QString &executablePath)
{
    static const QRegularExpression safeName(QStringLiteral("^[A-Za-z0-9.+-]+$"));
    if (!safeName.match(appId).hasMatch() || !safeName.match(scheme).hasMatch())
        return std::nullopt;
    if (!QDir().mkpath(applicationsDir))
        return std::nullopt;
    const QString path = QDir(applicationsDir).filePath(appId + QStringLiteral(".desktop"));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return std::nullopt;
    const QString text = QStringLiteral("[Desktop Entry]\n"
                                        "Type=Application\n"
                                        "Name=%1\n"
                                        "Exec=%2 %u\n"
                                        "Terminal=false\n"
                                        "NoDisplay=true\n"
                                        "MimeType=x-scheme-handler/%3;\n")
                             .arg(desktopValue(appName), execQuoted(executablePath), scheme);
    file.write(text.toUtf8());
    if (!file.commit())
        return std::nullopt;
    return path;
}

} // namespace platform
