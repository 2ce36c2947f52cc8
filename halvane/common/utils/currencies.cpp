#include "halvane/common/utils/currencies.h"

#include <QHash>

#include <mutex>

namespace halvane {
namespace {

struct RegisteredCurrencies
{
    std::mutex mutex;
    QHash<QString, CurrencyInfo> byCode;
};

RegisteredCurrencies &registeredCurrencies()
{
    static RegisteredCurrencies table;
    return table;
}

} // namespace

void CurrencyTable::registerCurrency(const CurrencyInfo &currency)
{
    RegisteredCurrencies &table = registeredCurrencies();
    const std::lock_guard lock(table.mutex);
    table.byCode.insert(currency.code, currency);
}

std::optional<CurrencyInfo> CurrencyTable::find(const QString &code)
{
    RegisteredCurrencies &table = registeredCurrencies();
    const std::lock_guard lock(table.mutex);
    const auto found = table.byCode.constFind(code);
    if (found == table.byCode.constEnd())
        return std::nullopt;
    return *found;
}

void CurrenciesInitializer::init()
{
    CurrencyTable::registerCurrency({QStringLiteral("KES"), 2, QStringLiteral("Kenya"),
                                     QStringLiteral("Kenyan Shilling"), QStringLiteral("Shilling"),
                                     QStringLiteral("Ksh")});
}

} // namespace halvane
