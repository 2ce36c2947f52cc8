#pragma once

#include <QString>

namespace kestrum::core {

// Tells the platform the app runs on. One shared instance, created on first use.
class PlatformChecker
{
public:
    static const PlatformChecker &instance();

    // "windows", "macos", "linux", or the operating system's own name elsewhere.
    [[nodiscard]] const QString &platformName() const { return m_platformName; }
    // True on a desktop operating system.
    [[nodiscard]] bool isDesktop() const { return m_isDesktop; }

private:
    PlatformChecker();

    QString m_platformName;
    bool m_isDesktop = false;
};

} // namespace kestrum::core
