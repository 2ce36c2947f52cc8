#include "kit_gallery_scenes.h"

#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

namespace {

TEST(KitGallery, WritesEverySceneInLightAndDarkMode)
{
    const QStringList written =
        kestrum::ui_kit::gallery::renderKitGallery(QStringLiteral(KIT_GALLERY_OUTPUT_DIR));
    // Every scene in both modes.
    ASSERT_FALSE(written.isEmpty());
    for (const QString &path : written)
        if (path.endsWith(QLatin1String("_light.png"))) {
            QString dark = path;
            dark.replace(QLatin1String("_light.png"), QLatin1String("_dark.png"));
            EXPECT_TRUE(written.contains(dark)) << path.toStdString();
        }
    for (const char *scene :
         {"buttons", "dialog", "menus", "banners", "charts", "blocks", "signin"})
        EXPECT_TRUE(written.contains(
            QStringLiteral(KIT_GALLERY_OUTPUT_DIR "/%1_dark.png").arg(QLatin1String(scene))))
            << scene;
    for (const QString &path : written) {
        SCOPED_TRACE(path.toStdString());
        const QImage image(path);
        ASSERT_FALSE(image.isNull());
        // The window canvas: white in light mode, #121212 in dark mode.
        const QRgb corner = image.pixel(image.width() - 2, image.height() - 2);
        // (The dialog lies under its barrier; the sign-in screen fills the window.)
        const bool canvas =
            !path.contains(QLatin1String("dialog")) && !path.contains(QLatin1String("signin"));
        if (canvas && path.endsWith(QLatin1String("_light.png")))
            EXPECT_EQ(qGray(corner), 255);
        if (canvas && path.endsWith(QLatin1String("_dark.png")))
            EXPECT_LT(qGray(corner), 0x20);
    }
    // The dark dialog's title is drawn in white on the dark card.
    const QImage dark(QStringLiteral(KIT_GALLERY_OUTPUT_DIR "/dialog_dark.png"));
    int brightTitlePixels = 0;
    for (int x = 230; x < 450; ++x)
        for (int y = 140; y < 170; ++y)
            brightTitlePixels += qGray(dark.pixel(x, y)) > 200 ? 1 : 0;
    EXPECT_GT(brightTitlePixels, 50);
}

} // namespace
