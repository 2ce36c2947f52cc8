#include "kestrum_common/localizations/date_format_registry.h"

#include <stdexcept>

namespace kestrum::common {

DateFormatRegistry &DateFormatRegistry::instance()
{
    static DateFormatRegistry registry;
    return registry;
}

void DateFormatRegistry::registerLocale(const QString &localeName, const DateSymbols &symbols,
                                        const DatePatterns &patterns)
{
    if (localeName != symbols.name) {
        throw std::invalid_argument(
            QStringLiteral("Date symbols of \"%1\" cannot be registered as \"%2\"")
                .arg(symbols.name, localeName)
                .toStdString());
    }
    m_symbols.insert(localeName, symbols);
    m_patterns.insert(localeName, patterns);
}

const DateSymbols *DateFormatRegistry::symbols(const QString &localeName) const
{
    const auto found = m_symbols.constFind(localeName);
    return found == m_symbols.constEnd() ? nullptr : &found.value();
}

std::optional<QString> DateFormatRegistry::pattern(const QString &localeName,
                                                   const QString &skeleton) const
{
    const auto patterns = m_patterns.constFind(localeName);
    if (patterns == m_patterns.constEnd())
        return std::nullopt;
    const auto found = patterns->constFind(skeleton);
    if (found == patterns->constEnd())
        return std::nullopt;
    return found.value();
}

} // namespace kestrum::common
