#include "kit_gallery_sections.h"

#include <QImage>
#include <QSet>

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

using namespace kestrum::ui_kit::gallery;

struct GalleryCase
{
    const char *name;
    std::vector<NamedScene> (*section)();
    // Scenes that must be among the pictures.
    std::vector<const char *> scenes;
    // Scenes whose bottom-right corner is not the bare window canvas (a dialog under its
    // barrier, a screen that fills the window).
    std::vector<const char *> coveredCanvas;
};

void PrintTo(const GalleryCase &gallery, std::ostream *out)
{
    *out << gallery.name;
}

QString galleryPath(const char *scene, const char *mode)
{
    return QStringLiteral(KIT_GALLERY_OUTPUT_DIR "/%1_%2.png")
        .arg(QLatin1String(scene), QLatin1String(mode));
}

class KitGalleryTest : public testing::TestWithParam<GalleryCase>
{
};

// Every scene is written in both modes, the two modes differ, and the window canvas follows
// the mode: white in light mode, #121212 in dark mode.
TEST_P(KitGalleryTest, RendersEverySceneInBothModes)
{
    const GalleryCase &gallery = GetParam();
    const QStringList written =
        writeScenes(QStringLiteral(KIT_GALLERY_OUTPUT_DIR), gallery.section());
    ASSERT_FALSE(written.isEmpty());
    ASSERT_EQ(written.size() % 2, 0);
    for (const char *scene : gallery.scenes)
        for (const char *mode : {"light", "dark"})
            EXPECT_TRUE(written.contains(galleryPath(scene, mode))) << scene << " " << mode;
    for (const QString &path : written) {
        SCOPED_TRACE(path.toStdString());
        const QImage image(path);
        ASSERT_FALSE(image.isNull());
        const bool light = path.endsWith(QLatin1String("_light.png"));
        QString other = path;
        other.replace(light ? QLatin1String("_light.png") : QLatin1String("_dark.png"),
                      light ? QLatin1String("_dark.png") : QLatin1String("_light.png"));
        ASSERT_TRUE(written.contains(other));
        EXPECT_NE(image, QImage(other));
        bool covered = false;
        for (const char *scene : gallery.coveredCanvas)
            covered = covered || path.contains(QLatin1String(scene));
        if (covered)
            continue;
        const QRgb corner = image.pixel(image.width() - 2, image.height() - 2);
        if (light)
            EXPECT_EQ(qGray(corner), 255);
        else
            EXPECT_LT(qGray(corner), 0x20);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Galleries, KitGalleryTest,
    testing::Values(
        GalleryCase{"Buttons", buttonScenes, {"buttons", "toolbar"}, {}},
        GalleryCase{"Overlays", overlayScenes, {"popups", "dialog", "snackbars"}, {"dialog"}},
        GalleryCase{"Foundation", foundationScenes, {"colors", "motion"}, {}},
        GalleryCase{"Inputs", inputScenes, {"choices", "inputs", "menus"}, {}},
        GalleryCase{"Displays", displayScenes, {"banners", "charts", "blocks"}, {}},
        GalleryCase{"Screens", screenScenes, {"signin", "headers", "frames"}, {"signin"}},
        GalleryCase{
            "CardsTilesAndDecorations",
            cardScenes,
            {"tiles", "grid_cards", "content_cards", "navigation", "empty_states", "decorations"},
            {}},
        GalleryCase{"TabsHeadersScaffoldAndOlderDialogs",
                    tabScenes,
                    {"tabs_steps", "tab_page", "web_scaffold", "confirm_dialog", "my_dialog"},
                    {"web_scaffold", "confirm_dialog"}},
        GalleryCase{"EditorUploadWaitlistAndProficiency",
                    editorScenes,
                    {"block_editor", "upload_waitlist", "proficiency"},
                    {}}),
    [](const testing::TestParamInfo<GalleryCase> &info) { return std::string(info.param.name); });

TEST(KitGallery, TheWholeGalleryIsEverySectionInOrderWithUniqueSceneNames)
{
    QStringList sectioned;
    for (const auto section : {buttonScenes, overlayScenes, foundationScenes, inputScenes,
                               displayScenes, screenScenes, cardScenes, tabScenes, editorScenes})
        for (const NamedScene &scene : section())
            sectioned << QString::fromLatin1(scene.name);
    QStringList whole;
    for (const NamedScene &scene : allScenes())
        whole << QString::fromLatin1(scene.name);
    EXPECT_EQ(whole, sectioned);
    EXPECT_EQ(QSet<QString>(whole.begin(), whole.end()).size(), whole.size())
        << "two scenes would write one file";
}

TEST(KitGallery, DarkDialogTitleIsDrawnInWhiteOnTheDarkCard)
{
    (void)writeScenes(QStringLiteral(KIT_GALLERY_OUTPUT_DIR), overlayScenes());
    const QImage dark(galleryPath("dialog", "dark"));
    ASSERT_FALSE(dark.isNull());
    int brightTitlePixels = 0;
    for (int x = 230; x < 450; ++x)
        for (int y = 140; y < 170; ++y)
            brightTitlePixels += qGray(dark.pixel(x, y)) > 200 ? 1 : 0;
    EXPECT_GT(brightTitlePixels, 50);
}

} // namespace
