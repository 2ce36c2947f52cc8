#include "kit_gallery_kite1_scenes.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

TEST(Kite1Gallery, RendersTabsHeadersScaffoldAndOlderDialogsInBothModes)
{
    const QStringList written =
        kestrum::ui_kit::gallery::renderKite1Gallery(QStringLiteral(KIT_GALLERY_OUTPUT_DIR));
    ASSERT_EQ(written.size() % 2, 0);
    ASSERT_FALSE(written.isEmpty());
    for (const QString &path : written) {
        SCOPED_TRACE(path.toStdString());
        const QImage image(path);
        ASSERT_FALSE(image.isNull());
        const bool light = path.endsWith(QLatin1String("_light.png"));
        QString other = path;
        other.replace(light ? QLatin1String("_light.png") : QLatin1String("_dark.png"),
                      light ? QLatin1String("_dark.png") : QLatin1String("_light.png"));
        EXPECT_TRUE(written.contains(other));
        // The two modes of a scene differ (the canvas and texts follow the mode).
        EXPECT_NE(image, QImage(other));
    }
}

} // namespace
