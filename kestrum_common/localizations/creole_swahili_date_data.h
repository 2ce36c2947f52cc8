#pragma once

#include "kestrum_common/localizations/date_symbols.h"

namespace kestrum::common {

// The date symbols and skeleton patterns of Haitian Creole ("ht") and Swahili ("sw"), which
// the toolkit's own date data lacks or which the app supplies itself.
[[nodiscard]] DateSymbols haitianCreoleDateSymbols();
[[nodiscard]] DatePatterns haitianCreoleDatePatterns();
[[nodiscard]] DateSymbols swahiliDateSymbols();
[[nodiscard]] DatePatterns swahiliDatePatterns();

} // namespace kestrum::common
