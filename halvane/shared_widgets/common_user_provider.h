#pragma once

#include "kestrum_common/utils/common_user.h"
#include "kestrum_common/utils/tree_provider.h"

#include <functional>

namespace halvane {

// Gives shared views the signed-in user (nullptr when nobody is signed in). The app provides
// one at its root with kestrum::common::provideToTree; views ask for the user when they paint.
struct CommonUserProvider
{
    static constexpr const char *kProvidedKey = "halvane.CommonUserProvider";

    std::function<const kestrum::common::CommonUser *()> current;

    // The user as seen from the context: nullptr without a provider or a signed-in user.
    [[nodiscard]] static const kestrum::common::CommonUser *of(const QObject *context)
    {
        const CommonUserProvider *provider =
            kestrum::common::findProvided<CommonUserProvider>(context);
        return provider != nullptr && provider->current ? provider->current() : nullptr;
    }
};

} // namespace halvane
