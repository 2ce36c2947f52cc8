#pragma once

#include "halvane/i18n/s.h"

class QObject;

namespace halvane {

// The catalogue a widget shows its texts from: the one of the nearest localization scope
// above `context`, else the last loaded one, else English, loaded now (views built outside
// any scope, as in tests). Never throws; `context` may be null.
[[nodiscard]] S textsFor(const QObject *context);

} // namespace halvane
