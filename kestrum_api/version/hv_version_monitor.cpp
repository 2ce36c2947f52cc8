#include "hv_version_monitor.h"

#include "kestrum_telemetry/kestrum_telemetry_logger.h"

#include "platform/console/console_print.h"

#include <algorithm>

namespace kestrum::api {

HvVersionMonitor::HvVersionMonitor(AppVersionProvider version, QObject *parent)
    : QObject(parent), m_versionProvider(std::move(version))
{}

const QString &HvVersionMonitor::appVersion()
{
    if (!m_appVersion)
        m_appVersion = m_versionProvider ? m_versionProvider() : QString();
    return *m_appVersion;
}

QCoro::Task<void> HvVersionMonitor::checkMinHvVersion(QList<QPair<QByteArray, QByteArray>> headers)
{
    try {
        const QByteArray name(kHeaderName);
        const auto header =
            std::find_if(headers.cbegin(), headers.cend(),
                         [&name](const auto &entry) { return entry.first.toLower() == name; });
        if (header == headers.cend() || header->second.isEmpty())
            co_return;
        const QString minimum = QString::fromUtf8(header->second);
        if (isVersionBelow(appVersion(), minimum))
            Q_EMIT upgradeRequired(true);
    } catch (const std::exception &error) {
        platform::consolePrint(
            QStringLiteral("HvVersionMonitor error: %1\n%2")
                .arg(QString::fromUtf8(error.what()), telemetry::currentStackTrace()));
    }
}

std::optional<HvVersionMonitor::Semver> HvVersionMonitor::parseSemver(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() < 3)
        return std::nullopt;
    Semver version{};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        version[static_cast<std::size_t>(i)] = parts[i].trimmed().toLongLong(&ok);
        if (!ok)
            return std::nullopt;
    }
    return version;
}

bool HvVersionMonitor::isVersionBelow(const QString &current, const QString &minimum)
{
    const auto have = parseSemver(current);
    const auto need = parseSemver(minimum);
    if (!have || !need)
        return false;
    return *have < *need;
}

} // namespace kestrum::api
