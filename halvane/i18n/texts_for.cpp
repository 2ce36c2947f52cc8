#include "halvane/i18n/texts_for.h"

#include "kestrum_common/localizations/locale.h"

#include <optional>
#include <stdexcept>

namespace halvane {

S textsFor(const QObject *context)
{
    if (context) {
        if (std::optional<S> scoped = S::maybeOf(context))
            return *scoped;
    }
    try {
        return S::current();
    } catch (const std::logic_error &) {
        return S::load(kestrum::common::Locale{QStringLiteral("en"), std::nullopt, std::nullopt});
    }
}

} // namespace halvane
