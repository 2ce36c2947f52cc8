#pragma once

#include <QString>

namespace halvane::i18n {

// The time worked as minutes and seconds ("mm:ss"), preceded by the whole hours ("hh:")
// when the duration is an hour or longer; seconds are truncated, a negative time is zero.
[[nodiscard]] QString formatTimeWorked(qint64 milliseconds);

} // namespace halvane::i18n
