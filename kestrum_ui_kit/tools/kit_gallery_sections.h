#pragma once

#include "kit_gallery_scene_support.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace kestrum::ui_kit::gallery {

// The gallery's scenes, one list per section of the kit (kit_gallery_<section>_scenes.cpp).
[[nodiscard]] std::vector<NamedScene> buttonScenes();     // buttons, the toolbar
[[nodiscard]] std::vector<NamedScene> overlayScenes();    // popups, dialogs, snackbars
[[nodiscard]] std::vector<NamedScene> foundationScenes(); // theme colours, motion
[[nodiscard]] std::vector<NamedScene> inputScenes();      // choices, inputs, menus
[[nodiscard]] std::vector<NamedScene> displayScenes();    // banners, charts, project blocks
[[nodiscard]] std::vector<NamedScene> screenScenes();     // sign-in, headers, frames
[[nodiscard]] std::vector<NamedScene> cardScenes();       // tiles, cards, navigation, empty
                                                          // states, decorations
[[nodiscard]] std::vector<NamedScene> tabScenes();        // tabs, steps, scaffold, dialogs
[[nodiscard]] std::vector<NamedScene> editorScenes();     // block editor, upload, proficiency

// Every section's scenes, in the order above.
[[nodiscard]] std::vector<NamedScene> allScenes();

// Renders every scene in light and dark mode to "<scene>_<mode>.png" files in the folder;
// returns the written paths. Needs a QApplication (offscreen is enough).
QStringList renderKitGallery(const QString &directory);

} // namespace kestrum::ui_kit::gallery
