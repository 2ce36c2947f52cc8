#pragma once

#include "kestrum_common/users/common_user.h"
#include "kestrum_common/utils/tree_provider.h"

#include <functional>
#include <optional>

namespace halvane {

// Gives shared views the signed-in user (none when nobody is signed in). The app provides one
// at its root with kestrum::common::provideToTree; views ask for the user when they paint and
// get their own copy, so nothing they hold can outlive a sign-out.
struct CommonUserProvider
{
    static constexpr const char *kProvidedKey = "halvane.CommonUserProvider";

    std::function<std::optional<kestrum::common::CommonUser>()> current;

    // The user as seen from the context: none without a provider or a signed-in user.
    [[nodiscard]] static std::optional<kestrum::common::CommonUser> of(const QObject *context)
    {
        const CommonUserProvider *provider =
            kestrum::common::findProvided<CommonUserProvider>(context);
        if (provider == nullptr || !provider->current)
            return std::nullopt;
        return provider->current();
    }
};

} // namespace halvane
