// Renders the kit's controls in light and dark mode to PNG files:
//   kit_gallery [output folder]   (default: ./kit_gallery_png)
#include "kit_gallery_kitd_scenes.h"
#include "kit_gallery_kite1_scenes.h"
#include "kit_gallery_kite2_scenes.h"
#include "kit_gallery_scenes.h"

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
    const QStringList more = kestrum::ui_kit::gallery::renderKitdGallery(directory);
    const QStringList kite1 = kestrum::ui_kit::gallery::renderKite1Gallery(directory);
    const QStringList kite2 = kestrum::ui_kit::gallery::renderKite2Gallery(directory);
    for (const QString &path : written + more + kite1 + kite2)
        std::printf("%s\n", qPrintable(path));
    if (more.isEmpty() || kite1.isEmpty() || kite2.isEmpty())
        return 1;
    return written.isEmpty() ? 1 : 0;
}
