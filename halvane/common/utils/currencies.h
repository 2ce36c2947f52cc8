#pragma once

#include <QString>

#include <optional>

namespace halvane {

// A currency the money texts know: its code, minor-unit digits and names.
struct CurrencyInfo
{
    QString code;
    int decimalDigits = 2;
    QString country;
    QString name;
    QString unit;
    QString symbol;
    bool operator==(const CurrencyInfo &) const = default;
};

// The process-wide currency table. Registering a code again replaces its entry.
struct CurrencyTable
{
    static void registerCurrency(const CurrencyInfo &currency);
    [[nodiscard]] static std::optional<CurrencyInfo> find(const QString &code);
};

// Registers the currencies the app adds to the table at start-up (the Kenyan shilling).
struct CurrenciesInitializer
{
    static void init();
};

} // namespace halvane
