#include "testing/local_service_process.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <algorithm>

namespace testing_support {

LocalServiceProcess::LocalServiceProcess() : LocalServiceProcess(Options{}) {}

LocalServiceProcess::LocalServiceProcess(Options options) : m_options(std::move(options)) {}

LocalServiceProcess::~LocalServiceProcess()
{
    stop();
}

bool LocalServiceProcess::fail(const QString &error)
{
    m_error = error;
    stop();
    return false;
}

bool LocalServiceProcess::start()
{
    stop();
    m_error.clear();
    m_process = std::make_unique<QProcess>();
    // The service's log lines go to the test's standard error, where a failure shows them.
    m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const QString python = m_options.python.isEmpty() ? QStringLiteral(HALVANE_LOCAL_SERVICE_PYTHON)
                                                      : m_options.python;
    // The service stops by itself when its standard input closes, so a test process that
    // dies leaves no service behind.
    m_process->start(python, {QStringLiteral(HALVANE_LOCAL_SERVICE_DIR), QStringLiteral("--port"),
                              QStringLiteral("0"), QStringLiteral("--email"), m_options.email,
                              QStringLiteral("--code"), m_options.code,
                              QStringLiteral("--exit-with-stdin")});
    if (!m_process->waitForStarted(kStartTimeoutMs))
        return fail(QStringLiteral("Cannot start the local service with %1: %2")
                        .arg(python, m_process->errorString()));
    QElapsedTimer timer;
    timer.start();
    while (!m_process->canReadLine()) {
        const int left = kStartTimeoutMs - int(timer.elapsed());
        if (left <= 0 || m_process->state() != QProcess::Running)
            return fail(QStringLiteral("The local service gave no address line (exit code %1)")
                            .arg(m_process->exitCode()));
        m_process->waitForReadyRead(std::min(left, 500));
    }
    const QByteArray line = m_process->readLine().trimmed();
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(line, &parseError);
    const QJsonObject addresses = document.object();
    m_serviceUrl = QUrl(addresses.value(QStringLiteral("service")).toString());
    m_identityDomain = addresses.value(QStringLiteral("identity")).toString();
    m_storageUrl = QUrl(addresses.value(QStringLiteral("storage")).toString());
    m_sampleAddress = addresses.value(QStringLiteral("sample")).toString();
    if (!document.isObject() || !m_serviceUrl.isValid() || m_identityDomain.isEmpty() ||
        m_sampleAddress.isEmpty())
        return fail(QStringLiteral("Unreadable address line from the local service: ") +
                    QString::fromUtf8(line));
    return true;
}

void LocalServiceProcess::stop()
{
    if (!m_process)
        return;
    if (m_process->state() != QProcess::NotRunning) {
        m_process->kill();
        m_process->waitForFinished(10000);
    }
    m_process.reset();
}

bool LocalServiceProcess::isRunning() const
{
    return m_process && m_process->state() == QProcess::Running;
}

} // namespace testing_support
