#pragma once

#include "halvane/common/menus/settings_menu_ids.h"
#include "halvane/routing/route_path.h"

namespace halvane {

class HomePath final : public RoutePath
{
    HALVANE_ROUTE_PATH(HomePath)
public:
    [[nodiscard]] QString fullUrl() const override { return QStringLiteral("/"); }
    [[nodiscard]] QString screenName() const override { return QStringLiteral("Kestrum"); }
    [[nodiscard]] PageSessionTrackerScreenInfo screenInfoForAnalytics() const override
    {
        return {QStringLiteral("Home"), std::nullopt};
    }
};

// The sign-in page; `redirectPath` is the address to open after signing in.
class LoginPath : public RoutePath
{
    HALVANE_ROUTE_PATH(LoginPath)
public:
    explicit LoginPath(QString redirectPath = QString()) : m_redirectPath(std::move(redirectPath))
    {}
    [[nodiscard]] const QString &redirectPath() const { return m_redirectPath; }
    [[nodiscard]] QString fullUrl() const override;
    [[nodiscard]] QString screenName() const override { return QStringLiteral("Login"); }
    [[nodiscard]] PageSessionTrackerScreenInfo screenInfoForAnalytics() const override
    {
        return {QStringLiteral("Login"), std::nullopt};
    }
    [[nodiscard]] QVariantList props() const override { return {fullUrl(), m_redirectPath}; }

protected:
    [[nodiscard]] QString urlWithRedirect(const QString &path) const;

private:
    QString m_redirectPath;
};

// The coworkers' sign-in page; a sign-in page too, never equal to a LoginPath.
class CoworkerPath final : public LoginPath
{
    HALVANE_ROUTE_PATH(CoworkerPath)
public:
    explicit CoworkerPath(QString redirectPath = QString()) : LoginPath(std::move(redirectPath)) {}
    [[nodiscard]] QString fullUrl() const override;
    [[nodiscard]] QString screenName() const override { return QStringLiteral("Coworker Login"); }
    [[nodiscard]] PageSessionTrackerScreenInfo screenInfoForAnalytics() const override
    {
        return {QStringLiteral("Coworker"), std::nullopt};
    }
};

class HandlePickerPath final : public RoutePath
{
    HALVANE_ROUTE_PATH(HandlePickerPath)
public:
    [[nodiscard]] QString fullUrl() const override
    {
        return QStringLiteral("/onboarding/username");
    }
    [[nodiscard]] QString screenName() const override { return QStringLiteral("Choose Username"); }
    [[nodiscard]] PageSessionTrackerScreenInfo screenInfoForAnalytics() const override
    {
        return {QStringLiteral("Choose Username"), std::nullopt};
    }
};

class WaitListPath final : public RoutePath
{
    HALVANE_ROUTE_PATH(WaitListPath)
public:
    explicit WaitListPath(QString redirectPath = QString())
        : m_redirectPath(std::move(redirectPath))
    {}
    [[nodiscard]] const QString &redirectPath() const { return m_redirectPath; }
    [[nodiscard]] QString fullUrl() const override;
    [[nodiscard]] QString screenName() const override { return QStringLiteral("Waitlist"); }
    [[nodiscard]] PageSessionTrackerScreenInfo screenInfoForAnalytics() const override
    {
        return {QStringLiteral("Waitlist"), std::nullopt};
    }
    [[nodiscard]] QVariantList props() const override { return {fullUrl(), m_redirectPath}; }

private:
    QString m_redirectPath;
};

class ValidateEmailPath final : public RoutePath
{
    HALVANE_ROUTE_PATH(ValidateEmailPath)
public:
    [[nodiscard]] QString fullUrl() const override { return QStringLiteral("/validate-email"); }
    [[nodiscard]] QString screenName() const override { return QStringLiteral("Validate Email"); }
    [[nodiscard]] PageSessionTrackerScreenInfo screenInfoForAnalytics() const override
    {
        return {QStringLiteral("Validate Email"), std::nullopt};
    }
};

// The not-found page; `from` is the address that no route matched, exactly as given.
class UnknownPath final : public RoutePath
{
    HALVANE_ROUTE_PATH(UnknownPath)
public:
    explicit UnknownPath(QString from) : m_from(std::move(from)) {}
    [[nodiscard]] const QString &from() const { return m_from; }
    [[nodiscard]] QString fullUrl() const override;
    [[nodiscard]] QString screenName() const override { return QStringLiteral("404 Not Found"); }
    [[nodiscard]] PageSessionTrackerScreenInfo screenInfoForAnalytics() const override
    {
        return {QStringLiteral("404"), std::nullopt};
    }

private:
    QString m_from;
};

// A section of the personal settings.
class SettingsPath final : public RoutePath
{
    HALVANE_ROUTE_PATH(SettingsPath)
public:
    explicit SettingsPath(PersonalSettingsMenuId section) : m_section(section) {}
    [[nodiscard]] PersonalSettingsMenuId section() const { return m_section; }
    [[nodiscard]] QString fullUrl() const override;
    [[nodiscard]] QString screenName() const override { return QStringLiteral("Settings"); }
    [[nodiscard]] PageSessionTrackerScreenInfo screenInfoForAnalytics() const override
    {
        return {QStringLiteral("Settings"), std::nullopt};
    }
    [[nodiscard]] QVariantList props() const override
    {
        return {fullUrl(), static_cast<int>(m_section)};
    }

private:
    PersonalSettingsMenuId m_section;
};

} // namespace halvane
