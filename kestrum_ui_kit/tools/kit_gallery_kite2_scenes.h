#pragma once

#include <QString>
#include <QStringList>

namespace kestrum::ui_kit::gallery {

// Renders the kit's block editor, local upload area, wait-list card and proficiency page in
// light and dark mode to "<scene>_<mode>.png" files in the folder; returns the written paths.
QStringList renderKite2Gallery(const QString &directory);

} // namespace kestrum::ui_kit::gallery
