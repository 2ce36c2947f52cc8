#pragma once

#include <QString>
#include <QStringList>

namespace kestrum::ui_kit::gallery {

// Renders the kit's tiles, cards, lists, navigation, empty states, status marks and decorations
// in light and dark mode to "<scene>_<mode>.png" files in the folder; returns the written paths.
QStringList renderKitdGallery(const QString &directory);

} // namespace kestrum::ui_kit::gallery
