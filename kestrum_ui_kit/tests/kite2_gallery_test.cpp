#include "kit_gallery_kite2_scenes.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

TEST(Kite2Gallery, RendersEditorUploadWaitlistAndProficiencyInBothModes)
{
    const QStringList written =
        kestrum::ui_kit::gallery::renderKite2Gallery(QStringLiteral(KIT_GALLERY_OUTPUT_DIR));
    for (const char *scene : {"block_editor", "upload_waitlist", "proficiency"})
        for (const char *mode : {"light", "dark"})
            EXPECT_TRUE(written.contains(QStringLiteral(KIT_GALLERY_OUTPUT_DIR "/%1_%2.png")
                                             .arg(QLatin1String(scene), QLatin1String(mode))))
                << scene << " " << mode;
    for (const QString &path : written) {
        SCOPED_TRACE(path.toStdString());
        const QImage image(path);
        ASSERT_FALSE(image.isNull());
        // The window canvas follows the mode: white in light mode, #121212 in dark mode.
        const QRgb corner = image.pixel(image.width() - 2, image.height() - 2);
        if (path.endsWith(QLatin1String("_light.png")))
            EXPECT_EQ(qGray(corner), 255);
        else
            EXPECT_LT(qGray(corner), 0x20);
    }
}

} // namespace
