#pragma once

#include "kestrum_api/version/app_version.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

#include <QCoroTask>

#include <array>
#include <optional>

namespace kestrum::api {

// Watches the minimum app version that the service announces in the response header
// "kestrum-min-hv-semver" and signals when the running app is older. One instance lives as
// long as the app; the API client hands it every response.
class HvVersionMonitor final : public QObject
{
    Q_OBJECT

public:
    static constexpr const char *kHeaderName = "kestrum-min-hv-semver";

    // Major, minor, patch.
    using Semver = std::array<qint64, 3>;

    explicit HvVersionMonitor(AppVersionProvider version = applicationVersionProvider(),
                              QObject *parent = nullptr);

    // Reads the header (any letter case) and raises upgradeRequired when the running app is
    // below the minimum. Never throws: an error is printed as "HvVersionMonitor error: ".
    QCoro::Task<void> checkMinHvVersion(QList<QPair<QByteArray, QByteArray>> headers);

    // False when either text is not a version.
    [[nodiscard]] static bool isVersionBelow(const QString &current, const QString &minimum);
    // "2.3.4" and "2.3.4.5" give 2, 3, 4; "2.3", "2.3.4-beta" and "" give nothing.
    [[nodiscard]] static std::optional<Semver> parseSemver(const QString &text);

Q_SIGNALS:
    // Raised (with true) for every response whose minimum is above the running version; it
    // is never withdrawn.
    void upgradeRequired(bool required);

private:
    [[nodiscard]] const QString &appVersion();

    AppVersionProvider m_versionProvider;
    std::optional<QString> m_appVersion;
};

} // namespace kestrum::api
