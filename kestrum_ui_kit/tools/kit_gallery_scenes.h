#pragma once

#include <QString>
#include <QStringList>

namespace kestrum::ui_kit::gallery {

// Renders every control of the kit's foundation in fixed-size windows, in light and dark mode,
// to "<scene>_<mode>.png" files in the folder; returns the written paths. Needs a
// QApplication (offscreen is enough).
QStringList renderKitGallery(const QString &directory);

} // namespace kestrum::ui_kit::gallery
