#pragma once

#include "halvane/routing/route_path.h"

#include "kestrum_api/models/user.h"

#include <QLabel>
#include <QWidget>

#include <optional>

namespace halvane::frame {

// The profile name a profile page wrapper loads: a profile path's own handle, or the handle
// of the profile another path lies under. Any other path has none: the wrapper then shows
// the not-found view instead of failing.
[[nodiscard]] std::optional<QString> profileNameOfPath(const RoutePath &path);

// The toolbar's plain centre title: upper case, small label style, 16 px on each side.
class ToolbarTitle final : public QLabel
{
    Q_OBJECT

public:
    explicit ToolbarTitle(const QString &title, QWidget *parent = nullptr);
};

// A user's avatar (size 12), 8 px and "first last" with "-" for a missing part.
class UserProfileView final : public QWidget
{
    Q_OBJECT

public:
    explicit UserProfileView(const std::optional<kestrum::api::User> &user,
                             QWidget *parent = nullptr);

    [[nodiscard]] static QString fullNameText(const std::optional<kestrum::api::User> &user);
};

} // namespace halvane::frame
