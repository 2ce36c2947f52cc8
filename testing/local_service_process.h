#pragma once

#include <QString>
#include <QUrl>

#include <memory>

class QProcess;

namespace testing_support {

// The local development service (tools/local_service) as a real process on free ports of
// 127.0.0.1: the identity provider, the service API with its storage and the generated sample.
// start() waits for the service's address line; the destructor kills the process. Without a
// Python interpreter start() fails with an error text: tests assert on it and never skip.
class LocalServiceProcess
{
public:
    static constexpr int kStartTimeoutMs = 60000;

    struct Options
    {
        QString email = QStringLiteral("local@halvane.test");
        QString code = QStringLiteral("000000");
        // The interpreter; the one the build was configured with when empty.
        QString python;
    };

    LocalServiceProcess();
    explicit LocalServiceProcess(Options options);
    ~LocalServiceProcess();
    LocalServiceProcess(const LocalServiceProcess &) = delete;
    LocalServiceProcess &operator=(const LocalServiceProcess &) = delete;

    // Starts the process and reads its address line; false (with errorText()) on failure.
    [[nodiscard]] bool start();
    // Kills the process (start() may be called again).
    void stop();
    [[nodiscard]] bool isRunning() const;
    [[nodiscard]] QString errorText() const { return m_error; }

    // The service API base ("http://127.0.0.1:<port>/api/").
    [[nodiscard]] QUrl serviceUrl() const { return m_serviceUrl; }
    // The identity provider's domain ("127.0.0.1:<port>"), as the deployment names it.
    [[nodiscard]] QString identityDomain() const { return m_identityDomain; }
    // Where storage serves files ("http://127.0.0.1:<port>/storage/").
    [[nodiscard]] QUrl storageUrl() const { return m_storageUrl; }
    // The app address of the sample sequence ("/@local/datasets/<dataset>/sequences/<uid>").
    [[nodiscard]] QString sampleAddress() const { return m_sampleAddress; }
    [[nodiscard]] QString email() const { return m_options.email; }
    [[nodiscard]] QString code() const { return m_options.code; }

private:
    bool fail(const QString &error);

    Options m_options;
    std::unique_ptr<QProcess> m_process;
    QString m_error;
    QUrl m_serviceUrl;
    QString m_identityDomain;
    QUrl m_storageUrl;
    QString m_sampleAddress;
};

} // namespace testing_support
