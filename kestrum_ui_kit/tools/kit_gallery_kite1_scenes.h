#pragma once

#include <QString>
#include <QStringList>

namespace kestrum::ui_kit::gallery {

// Renders the kit's tabs, tab page, step items, mobile header, web scaffold and the older dialog
// bodies in light and dark mode to "<scene>_<mode>.png" files in the folder; returns the
// written paths.
QStringList renderKite1Gallery(const QString &directory);

} // namespace kestrum::ui_kit::gallery
