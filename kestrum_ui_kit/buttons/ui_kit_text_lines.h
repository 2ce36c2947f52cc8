#pragma once

#include <QFont>
#include <QStringList>

namespace kestrum::ui_kit {

// The text wrapped at the width into at most maxLines lines; when text remains, the last line
// ends in an ellipsis.
[[nodiscard]] QStringList wrapTextLines(const QString &text, const QFont &font, double width,
                                        int maxLines);

} // namespace kestrum::ui_kit
