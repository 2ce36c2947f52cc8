#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

class QLocalServer;
class QLocalSocket;

namespace platform {

// The app's deep links: the link the app was started with (from its arguments) and links
// that a second launch hands over through a local socket. Only links of the app's own
// scheme are taken. A link is never logged: it may carry a credential.
//
// The first launch listens on the channel name (a socket path in the user's private runtime
// folder, deepLinkSocketPath); a second launch finds it listening, hands over its link (or
// only asks to be shown) and should then exit. Both sides check that the other end of the
// socket runs as the same user before a link is sent or taken. An empty name means no
// channel: nothing is handed over and nothing listens.
class DeepLinkChannel final : public QObject
{
    Q_OBJECT
public:
    // A longer message is dropped and its connection closed.
    static constexpr qsizetype kMaxLinkBytes = 16 * 1024;

    // scheme: the app's URL scheme without "://", compared without regard to case.
    DeepLinkChannel(QString channelName, QString scheme, QObject *parent = nullptr);
    ~DeepLinkChannel() override;

    // The first argument that is a link of the app's scheme (the program name not included).
    [[nodiscard]] std::optional<QUrl> linkFromArguments(const QStringList &arguments) const;
    [[nodiscard]] bool isAppLink(const QUrl &link) const;

    // Hands the link (may be empty: then the running app is only asked to come forward) to an
    // instance already listening. True when one took it.
    [[nodiscard]] bool handToRunningInstance(const std::optional<QUrl> &link,
                                             int timeoutMs = 1000) const;
    // Starts listening for later launches; false when the name cannot be taken.
    bool listen();

Q_SIGNALS:
    // A link of the app's scheme from a later launch.
    void linkReceived(const QUrl &link);
    // A later launch asked to be shown (with or without a link).
    void activationRequested();

private:
    void readFrom(QLocalSocket *socket);

    QString m_channelName;
    QString m_scheme;
    QPointer<QLocalServer> m_server;
};

// Whether the process at the other end of a connected local socket runs as this user
// (SO_PEERCRED; getpeereid where that is missing). False when it cannot be told.
[[nodiscard]] bool isSameUserPeer(qintptr socketDescriptor);

// Registers the app's scheme with the desktop: writes "<appId>.desktop" into the user's
// applications folder (the given one in tests) naming the program and the scheme handler.
// Returns the written file, or nothing when it could not be written.
[[nodiscard]] std::optional<QString>
registerDesktopScheme(const QString &applicationsDir, const QString &appId, const QString &appName,
                      const QString &scheme, const QString &executablePath);

} // namespace platform
