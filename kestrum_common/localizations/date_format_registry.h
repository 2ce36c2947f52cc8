#pragma once

#include "kestrum_common/localizations/date_symbols.h"

#include <optional>

namespace kestrum::common {

// The process-wide registry of date symbols and skeleton patterns by locale name. A
// registration stays for the life of the process.
class DateFormatRegistry final
{
public:
    [[nodiscard]] static DateFormatRegistry &instance();

    // Registers the symbols and patterns under the locale name. Throws std::invalid_argument
    // when the name differs from the symbols' own name.
    void registerLocale(const QString &localeName, const DateSymbols &symbols,
                        const DatePatterns &patterns);

    [[nodiscard]] bool isRegistered(const QString &localeName) const
    {
        return m_symbols.contains(localeName);
    }
    [[nodiscard]] const DateSymbols *symbols(const QString &localeName) const;
    [[nodiscard]] std::optional<QString> pattern(const QString &localeName,
                                                 const QString &skeleton) const;

private:
    DateFormatRegistry() = default;

    QHash<QString, DateSymbols> m_symbols;
    QHash<QString, DatePatterns> m_patterns;
};

} // namespace kestrum::common
