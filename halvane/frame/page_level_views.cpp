#include "halvane/frame/page_level_views.h"

#include "halvane/routing/content_paths.h"
#include "halvane/routing/profile_path.h"

#include "kestrum_ui_kit/avatar/ui_kit_avatar.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QHBoxLayout>

namespace halvane::frame {

using namespace kestrum::ui_kit;

std::optional<QString> profileNameOfPath(const RoutePath &path)
{
    if (const auto *profile = dynamic_cast<const ProfilePath *>(&path))
        return profile->handle();
    if (const auto *content = dynamic_cast<const ProfileContentPath *>(&path))
        return content->profilePath().handle();
    return std::nullopt;
}

ToolbarTitle::ToolbarTitle(const QString &title, QWidget *parent) : QLabel(title.toUpper(), parent)
{
    setObjectName(QStringLiteral("hv-common-toolbar-title"));
    setFont(UIKitTheme::ksLabelSmall().font);
    setAlignment(Qt::AlignCenter);
    setContentsMargins(16, 0, 16, 2);
}

QString UserProfileView::fullNameText(const std::optional<kestrum::api::User> &user)
{
    const auto part = [](const std::optional<QString> &value) {
        return value && !value->isEmpty() ? *value : QStringLiteral("-");
    };
    return user ? part(user->firstName) + QLatin1Char(' ') + part(user->lastName)
                : QStringLiteral("- -");
}

UserProfileView::UserProfileView(const std::optional<kestrum::api::User> &user, QWidget *parent)
    : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    UIKitAvatarOptions options;
    options.radius = 12;
    if (user) {
        options.username = user->username.value_or(QString());
        options.pictureUrl = user->picture;
    }
    row->addWidget(new UIKitAvatar(options, this));
    auto *name = new QLabel(fullNameText(user), this);
    name->setObjectName(QStringLiteral("hv-common-user-profile-name"));
    name->setTextFormat(Qt::PlainText); // a server-side user name
    name->setFont(UIKitTheme::ksBodyExtraSmall().font);
    row->addWidget(name, 1);
}

} // namespace halvane::frame
