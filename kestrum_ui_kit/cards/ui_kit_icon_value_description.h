#pragma once

#include "kestrum_ui_kit/icons/ui_kit_icon.h"

#include <QString>

class QWidget;

namespace kestrum::ui_kit {

// A row of a glyph, a value and its unit in grey (the primary cards' facts).
QWidget *iconValueDescription(UIKitIcon icon, const QString &value, const QString &unit,
                              QWidget *parent);

} // namespace kestrum::ui_kit
