#pragma once

#include "halvane/routing/route_path.h"

namespace halvane {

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

} // namespace halvane
