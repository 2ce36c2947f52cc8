#pragma once

#include <QString>

#include <optional>

class QDateTime;

namespace halvane {

// A byte count in the largest unit of 1024 that it reaches ("B" ... "YB"), rounded to a
// whole number: 1536 gives "2 KB". Absent or below 1 gives "-".
[[nodiscard]] QString bytesFormatter(std::optional<qint64> bytes);

// A byte count with at most one decimal and grouped thousands, units up to "PB":
// 1536 gives "1.5KB", 1000 gives "1,000B", 2^60 gives "1,024PB". 0 or less gives "0B".
[[nodiscard]] QString userFriendlyFileSize(qint64 bytes);

// The date in the given pattern (QDateTime::toString form) of the default locale; absent
// gives "-".
[[nodiscard]] QString dateFormatter(const std::optional<QDateTime> &date, const QString &pattern);

// An amount of money in the pattern "S#,###.00": the currency symbol, the integer part in
// groups of three separated by "," and exactly two decimals. The amount is in minor units of
// a currency with `decimalDigits` digits; below one the integer part reads "0".
[[nodiscard]] QString formatMoneyWithGroupingSeparator(const QString &currencySymbol,
                                                       qint64 minorUnits, int decimalDigits = 2);

// Runs of spaces become one space and every space-separated piece is capitalised (first
// character upper case, the rest lower case): "hello   WORLD" gives "Hello World".
[[nodiscard]] QString toTitleCase(const QString &text);

} // namespace halvane
