#include "platform/deep_link/deep_link_channel.h"

#include "testing/test_helpers.h"

#include <QFile>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QUuid>

#include <gtest/gtest.h>

namespace {

using platform::DeepLinkChannel;

QString uniqueName()
{
    return QStringLiteral("halvane-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

TEST(DeepLinkChannel, InitialLinkIsTheFirstArgumentOfTheAppScheme)
{
    DeepLinkChannel channel(uniqueName(), QStringLiteral("com.halvane.desktop"));
    EXPECT_FALSE(
        channel.linkFromArguments({QStringLiteral("--flag"), QStringLiteral("https://x/login")})
            .has_value());
    const auto link = channel.linkFromArguments(
        {QStringLiteral("-x"), QStringLiteral("COM.halvane.desktop://login?id_token=abc"),
         QStringLiteral("com.halvane.desktop://other")});
    ASSERT_TRUE(link.has_value());
    EXPECT_EQ(link->host(), QStringLiteral("login"));
}

TEST(DeepLinkChannel, SecondLaunchHandsOverItsLinkAndAsksToBeShown)
{
    const QString name = uniqueName();
    DeepLinkChannel first(name, QStringLiteral("com.halvane.desktop"));
    ASSERT_TRUE(first.listen());
    QSignalSpy links(&first, &DeepLinkChannel::linkReceived);
    QSignalSpy shown(&first, &DeepLinkChannel::activationRequested);

    DeepLinkChannel second(name, QStringLiteral("com.halvane.desktop"));
    // The handing over blocks this thread, so it runs while the first one's loop is not
    // running; the message waits in the socket until the loop turns.
    EXPECT_TRUE(second.handToRunningInstance(
        QUrl(QStringLiteral("com.halvane.desktop://login?id_token=t%2B1"))));
    EXPECT_TRUE(second.handToRunningInstance(std::nullopt));
    EXPECT_TRUE(
        second.handToRunningInstance(QUrl(QStringLiteral("https://elsewhere/login?id_token=x"))));
    ASSERT_TRUE(testing_support::waitUntil([&] { return shown.size() == 3; }));
    ASSERT_EQ(links.size(), 1);
    const QUrl link = links.front().front().toUrl();
    EXPECT_EQ(link.host(), QStringLiteral("login"));
    EXPECT_EQ(link.query(QUrl::FullyDecoded), QStringLiteral("id_token=t+1"));
}

TEST(DeepLinkChannel, NobodyListeningAndOverlongMessagesAreRefused)
{
    const QString name = uniqueName();
    DeepLinkChannel alone(name, QStringLiteral("app"));
    EXPECT_FALSE(alone.handToRunningInstance(QUrl(QStringLiteral("app://login")), 200));

    ASSERT_TRUE(alone.listen());
    QSignalSpy shown(&alone, &DeepLinkChannel::activationRequested);
    QLocalSocket flood;
    flood.connectToServer(name);
    ASSERT_TRUE(flood.waitForConnected(1000));
    flood.write(QByteArray(DeepLinkChannel::kMaxLinkBytes * 2, 'a'));
    flood.waitForBytesWritten(1000);
    EXPECT_TRUE(testing_support::waitUntil(
        [&] { return flood.state() == QLocalSocket::UnconnectedState; }, 2000));
    testing_support::processEvents();
    EXPECT_EQ(shown.size(), 0);
}

TEST(DeepLinkChannel, DesktopFileNamesTheSchemeHandler)
{
    testing_support::TempTree temp;
    const auto path = platform::registerDesktopScheme(
        temp.filePath(QStringLiteral("apps")), QStringLiteral("com.halvane.desktop"),
        QStringLiteral("Kestrum"), QStringLiteral("com.halvane.desktop"),
        QStringLiteral("/opt/hal vane/halvane"));
    ASSERT_TRUE(path.has_value());
    QFile file(*path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("Exec=\"/opt/hal vane/halvane\" %u\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("MimeType=x-scheme-handler/com.halvane.desktop;")));
    EXPECT_FALSE(platform::registerDesktopScheme(temp.filePath(QStringLiteral("apps")),
                                                 QStringLiteral("../evil"), QStringLiteral("x"),
                                                 QStringLiteral("app"), QStringLiteral("/bin/x"))
                     .has_value());
}

} // namespace
