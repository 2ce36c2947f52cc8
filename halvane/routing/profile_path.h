#pragma once

#include "halvane/routing/route_path.h"

#include <optional>

namespace halvane {

namespace users {
class CurrentUserRepository;
}

// The profile page of a user or an organization, and the owner of every profile-scoped path.
class ProfilePath final : public RoutePath
{
    HALVANE_ROUTE_PATH(ProfilePath)

public:
    explicit ProfilePath(QString handle, std::optional<QString> legacyHandle = std::nullopt);

    // The signed-in user's profile: the repository's handle when it is not empty, else the
    // user's username; no legacy handle. Throws std::runtime_error when nobody is signed in
    // (or the user has neither).
    [[nodiscard]] static ProfilePath withCurrentUser(const users::CurrentUserRepository &users);

    [[nodiscard]] const QString &handle() const { return m_handle; }
    [[nodiscard]] const std::optional<QString> &legacyHandle() const { return m_legacyHandle; }

    // The handle up to its first "@" (a handle without "@" is its own display name).
    [[nodiscard]] QString displayName() const;
    // "/@" and the legacy handle when there is one, else the handle.
    [[nodiscard]] QString profileUrl() const;
    // The path as one comparable value inside another path's property list.
    [[nodiscard]] QVariant asVariant() const;

    [[nodiscard]] QString fullUrl() const override { return profileUrl(); }
    [[nodiscard]] QString screenName() const override { return displayName(); }
    [[nodiscard]] PageSessionTrackerScreenInfo screenInfoForAnalytics() const override;
    [[nodiscard]] QVariantList props() const override;

private:
    QString m_handle;
    std::optional<QString> m_legacyHandle;
};

} // namespace halvane
