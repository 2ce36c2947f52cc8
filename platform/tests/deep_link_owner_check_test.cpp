#include "platform/deep_link/deep_link_channel.h"
#include "platform/deep_link/private_runtime_folder.h"

#include "testing/test_helpers.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>

namespace {

using platform::DeepLinkChannel;

constexpr uid_t kOtherUser = 65534; // "nobody"

// Sets an environment variable for the life of the object.
class ScopedEnvironment
{
public:
    ScopedEnvironment(const char *name, const QByteArray &value)
        : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name))
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~ScopedEnvironment()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char *m_name;
    bool m_had;
    QByteArray m_old;
};

QString makeFolder(const testing_support::TempTree &tree, const QString &name, mode_t mode)
{
    const QString path = tree.filePath(name);
    QDir().mkpath(path);
    ::chmod(QFile::encodeName(path).constData(), mode);
    return path;
}

sockaddr_un socketAddress(const QString &path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray native = QFile::encodeName(path);
    std::memcpy(address.sun_path, native.constData(),
                std::min<std::size_t>(native.size(), sizeof(address.sun_path) - 1));
    return address;
}

// Runs `body` in a child process as another user; returns its exit code. The body must not
// allocate (other threads may hold the allocator's lock at the fork).
int runAsOtherUser(const std::function<int()> &body)
{
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(kOtherUser) != 0 || ::setuid(kOtherUser) != 0)
            ::_exit(90);
        ::_exit(body());
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 99;
}

TEST(PrivateRuntimeFolder, UsesOnlyFoldersOfThisUserThatOthersCannotEnter)
{
    testing_support::TempTree tree;
    const QString privateRuntime = makeFolder(tree, QStringLiteral("run-private"), 0700);
    const QString openRuntime = makeFolder(tree, QStringLiteral("run-open"), 0755);
    const QString temp = makeFolder(tree, QStringLiteral("tmp"), 01777);
    const QString own = QDir(temp).filePath(QStringLiteral("app.test-%1").arg(::getuid()));
    ScopedEnvironment tmpdir("TMPDIR", QFile::encodeName(temp));
    struct Case
    {
        const char *name;
        QByteArray runtime;
        std::function<void()> prepare;
        std::optional<QString> expected;
        mode_t ownMode;
    };
    const Case cases[] = {
        {"the runtime folder", QFile::encodeName(privateRuntime), {}, privateRuntime, 0},
        {"a runtime folder others can enter", QFile::encodeName(openRuntime), {}, own, 0700},
        {"no runtime folder", QByteArray(), {}, own, 0700},
        {"a relative runtime folder", "run-private", {}, own, 0700},
        {"our own folder left open to others", QByteArray(),
         [&] {
             QDir().mkpath(own);
             ::chmod(QFile::encodeName(own).constData(), 0777);
         },
         std::nullopt, 0},
        {"a link in place of our own folder", QByteArray(),
         [&] { QFile::link(privateRuntime, own); }, std::nullopt, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(own);
        QDir(own).removeRecursively();
        if (c.prepare)
            c.prepare();
        ScopedEnvironment runtime("XDG_RUNTIME_DIR", c.runtime);
        const std::optional<QString> folder = platform::privateRuntimeFolder("app.test");
        EXPECT_EQ(folder, c.expected);
        if (folder && c.ownMode != 0) {
            struct stat info
            {
            };
            ASSERT_EQ(::lstat(QFile::encodeName(*folder).constData(), &info), 0);
            EXPECT_EQ(info.st_mode & 0777, c.ownMode);
        }
        const auto socket = platform::deepLinkSocketPath("app.test");
        EXPECT_EQ(socket.has_value(), c.expected.has_value());
        if (socket) {
            EXPECT_EQ(*socket, QDir(*c.expected).filePath(QStringLiteral("app.test.deeplink")));
        }
    }
}

TEST(DeepLinkOwnerCheck, AListenerOfAnotherUserIsNeverSentTheLink)
{
    if (::getuid() != 0)
        GTEST_SKIP() << "needs root to run a listener as another user";
    testing_support::TempTree tree;
    ::chmod(QFile::encodeName(tree.path()).constData(), 0755);
    const QString shared = makeFolder(tree, QStringLiteral("shared"), 0777);
    const QString path = QDir(shared).filePath(QStringLiteral("squatted.deeplink"));
    // Made before the fork: the child calls nothing that allocates.
    const sockaddr_un address = socketAddress(path);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        // Another user took the name first and reads what arrives.
        if (::setgid(kOtherUser) != 0 || ::setuid(kOtherUser) != 0)
            ::_exit(90);
        const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (::bind(listener, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) != 0 ||
            ::chmod(address.sun_path, 0777) != 0 || ::listen(listener, 4) != 0)
            ::_exit(91);
        (void)!::write(ready[1], "r", 1);
        const int connection = ::accept(listener, nullptr, nullptr);
        pollfd readable{connection, POLLIN, 0};
        char buffer[256];
        ssize_t received = 0;
        while (::poll(&readable, 1, 2000) > 0) {
            const ssize_t n = ::read(connection, buffer, sizeof(buffer));
            if (n <= 0)
                break;
            received += n;
        }
        ::_exit(received == 0 ? 0 : 1);
    }
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    DeepLinkChannel channel(path, QStringLiteral("app"));
    EXPECT_FALSE(
        channel.handToRunningInstance(QUrl(QStringLiteral("app://login?id_token=secret"))));
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the other user received bytes of the link";
    ::close(ready[0]);
    ::close(ready[1]);
}

TEST(DeepLinkOwnerCheck, ALaunchOfAnotherUserIsNotTaken)
{
    if (::getuid() != 0)
        GTEST_SKIP() << "needs root to connect as another user";
    testing_support::TempTree tree;
    ::chmod(QFile::encodeName(tree.path()).constData(), 0755);
    const QString shared = makeFolder(tree, QStringLiteral("shared"), 0777);
    const QString path = QDir(shared).filePath(QStringLiteral("ours.deeplink"));
    const sockaddr_un address = socketAddress(path);
    DeepLinkChannel channel(path, QStringLiteral("app"));
    ASSERT_TRUE(channel.listen());
    // As if the socket could be reached by others (the check must not rely on file modes).
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0777), 0);
    QSignalSpy links(&channel, &DeepLinkChannel::linkReceived);
    QSignalSpy shown(&channel, &DeepLinkChannel::activationRequested);
    const int sent = runAsOtherUser([&address] {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) != 0)
            return 2;
        const char message[] = "open app://login?id_token=planted\n";
        return ::write(fd, message, sizeof(message) - 1) > 0 ? 0 : 3;
    });
    ASSERT_EQ(sent, 0);
    testing_support::processEvents(10);
    testing_support::waitUntil([] { return false; }, 300);
    EXPECT_EQ(links.size(), 0);
    EXPECT_EQ(shown.size(), 0);
}

} // namespace
