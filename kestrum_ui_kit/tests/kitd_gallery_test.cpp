#include "kit_gallery_kitd_scenes.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

TEST(KitdGallery, RendersTheCardsTilesAndDecorationsInBothModes)
{
    const QStringList written =
        kestrum::ui_kit::gallery::renderKitdGallery(QStringLiteral(KIT_GALLERY_OUTPUT_DIR));
    ASSERT_FALSE(written.isEmpty());
    for (const QString &path : written) {
        SCOPED_TRACE(path.toStdString());
        const QImage image(path);
        ASSERT_FALSE(image.isNull());
        // Every scene exists in both modes, and the window canvas follows the mode.
        const bool light = path.endsWith(QLatin1String("_light.png"));
        QString other = path;
        other.replace(light ? QLatin1String("_light.png") : QLatin1String("_dark.png"),
                      light ? QLatin1String("_dark.png") : QLatin1String("_light.png"));
        EXPECT_TRUE(written.contains(other));
        const QRgb corner = image.pixel(image.width() - 2, image.height() - 2);
        if (light)
            EXPECT_EQ(qGray(corner), 255);
        else
            EXPECT_LT(qGray(corner), 0x20);
    }
}

} // namespace
