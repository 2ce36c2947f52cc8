#include "kit_gallery_sections.h"

namespace kestrum::ui_kit::gallery {

std::vector<NamedScene> allScenes()
{
    std::vector<NamedScene> scenes;
    for (const auto section : {buttonScenes, overlayScenes, foundationScenes, inputScenes,
                               displayScenes, screenScenes, cardScenes, tabScenes, editorScenes}) {
        const std::vector<NamedScene> part = section();
        scenes.insert(scenes.end(), part.begin(), part.end());
    }
    return scenes;
}

QStringList renderKitGallery(const QString &directory)
{
    return writeScenes(directory, allScenes());
}

} // namespace kestrum::ui_kit::gallery
