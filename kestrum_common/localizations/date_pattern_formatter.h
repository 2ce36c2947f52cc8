#pragma once

#include <QDateTime>
#include <QString>

namespace kestrum::common {

struct DateSymbols;

// Formats a date and time by a CLDR pattern with the given symbols: eras (G), years (y),
// months (M, L), days (d), weekdays (E, c), quarters (Q), hours (H, h), minutes (m),
// seconds (s), AM/PM (a) and quoted literals ('a', '' for a quote). Time-zone fields
// (z, v, Z) print the zone's abbreviation. Other letters are kept as they stand.
[[nodiscard]] QString formatDatePattern(const QDateTime &dateTime, const QString &pattern,
                                        const DateSymbols &symbols);

} // namespace kestrum::common
