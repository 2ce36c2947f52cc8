// Renders the kit's controls in light and dark mode to PNG files:
//   kit_gallery [output folder]   (default: ./kit_gallery_png)
#include "kit_gallery_sections.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString directory =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("kit_gallery_png");
    const QStringList written = kestrum::ui_kit::gallery::renderKitGallery(directory);
    for (const QString &path : written)
        std::printf("%s\n", qPrintable(path));
    return written.size() ==
                   2 * static_cast<qsizetype>(kestrum::ui_kit::gallery::allScenes().size())
               ? 0
               : 1;
}
