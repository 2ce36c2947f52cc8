#pragma once

#include "kestrum_core/settings/settings.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace halvane {

// The guarded steps of the start-up sequence; each may throw, which is printed with its
// prefix, and start-up goes on. Steps left empty do nothing (facilities this desktop build
// does not have).
struct StartupSteps
{
    std::function<void()> initAnalytics;  // "Firebase initialization ERROR: " + stack line
    std::function<void()> initAnimations; // "RiveNative initialization ERROR: "
    std::function<void()> initCurrencies; // "Currencies initialization ERROR: "
    // Starts crash reporting and then runs the app inside it; a throw goes to the fallback.
    std::function<void(const std::function<void()> &appRunner, const QString &environment,
                       const QStringList &ignorePatterns, const QString &dsn)>
        startCrashReporting;
};

// The crash-reporting address for the environment: the deployment's DSN only in production
// and development, otherwise empty (reporting off).
[[nodiscard]] QString crashReportingDsn(kestrum::core::Environment environment,
                                        const QString &deploymentDsn);

// Runs the start-up sequence and then the app (runApp gets whether crash reporting wraps
// it). Every guarded failure prints its prefixed lines through the debug-print facility and
// the app still runs.
void runStartupSequence(const StartupSteps &steps, kestrum::core::Environment environment,
                        const QString &deploymentDsn,
                        const std::function<void(bool withCrashReporting)> &runApp);

// The app address given among the program's arguments ("/@owner/datasets/<slug>/..."), opened as
// the first route; the route guard treats it as any other address (behind sign-in it becomes the
// sign-in page's redirect). A development aid: the first argument that starts with a single
// "/" and parses as a relative address; nothing when there is none.
[[nodiscard]] std::optional<QString> firstRouteFromArguments(const QStringList &arguments);

} // namespace halvane
