#include "kestrum_ui_kit/icons/ui_kit_shapes.h"
#include "kestrum_ui_kit/theme/ui_kit_fonts.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace kestrum::ui_kit;

namespace {

TEST(Shapes, RendersTintedAtTheHeightKeepingTheAspect)
{
    const QImage shape = UIKitShapes::getShape(QStringLiteral("assets/shapes/medium/Circles2.svg"),
                                               QColor::fromRgba(0xFFA422E1), 40.0);
    ASSERT_FALSE(shape.isNull());
    EXPECT_EQ(shape.size(), QSize(60, 40));
    EXPECT_EQ(shape.pixel(20, 20), 0xFFA422E1u);
    EXPECT_EQ(qAlpha(shape.pixel(0, 0)), 0);
    const QImage natural =
        UIKitShapes::getShape(QStringLiteral("assets/shapes/medium/Circles2.svg"));
    EXPECT_EQ(natural.size(), QSize(120, 80));
}

TEST(Shapes, MissingOrOutsideAssetsGiveNothing)
{
    const QString cases[] = {QStringLiteral(""), QStringLiteral("assets/shapes/medium/None.svg"),
                             QStringLiteral("../CMakeLists.txt"), QStringLiteral("/etc/passwd"),
                             QStringLiteral("assets/../../CMakeLists.txt")};
    for (const QString &path : cases) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_TRUE(UIKitShapes::getShape(path).isNull());
    }
}

TEST(Shapes, EachDrawingIsRenderedOncePerColourHeightAndPixelRatio)
{
    auto &kept = UIKitShapes::renderedShapes();
    const QString logo = QStringLiteral("assets/marks/horizontalWhite.svg");
    const int before = kept.renderCount();
    const QImage first = UIKitShapes::getShape(logo, QColor(Qt::black), 31.0);
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(kept.renderCount(), before + 1);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(UIKitShapes::getShape(logo, QColor(Qt::black), 31.0), first);
    EXPECT_EQ(kept.renderCount(), before + 1);
    // Any other colour, height, fit or pixel ratio is a drawing of its own.
    const QImage white = UIKitShapes::getShape(logo, QColor(Qt::white), 31.0);
    const QImage taller = UIKitShapes::getShape(logo, QColor(Qt::black), 32.0);
    const QImage sharper =
        UIKitShapes::getShape(logo, QColor(Qt::black), 31.0, UIKitShapeFit::contain, 2.0);
    EXPECT_EQ(kept.renderCount(), before + 4);
    EXPECT_NE(white, first);
    EXPECT_EQ(taller.height(), 32);
    EXPECT_EQ(sharper.height(), 62);
    // A missing drawing is asked for once too.
    const QString missing = QStringLiteral("assets/marks/horizontalBlack.svg");
    EXPECT_TRUE(UIKitShapes::getShape(missing).isNull());
    EXPECT_TRUE(UIKitShapes::getShape(missing).isNull());
    EXPECT_EQ(kept.renderCount(), before + 5);
}

TEST(Shapes, TheDrawingsAndFontsAreCompiledIntoTheProgram)
{
    const QByteArray fontOverride = qgetenv("HALVANE_FONT_DIR");
    qunsetenv("HALVANE_FONT_DIR");
    const QString fonts = UIKitFonts::fontDirectory();
    if (!fontOverride.isNull())
        qputenv("HALVANE_FONT_DIR", fontOverride);
    EXPECT_EQ(fonts, QStringLiteral(":/kestrum_ui_kit/fonts"));
    const QStringList faces = QDir(fonts).entryList({QStringLiteral("*.ttf")}, QDir::Files);
    EXPECT_TRUE(faces.contains(QStringLiteral("LexendDeca_400Regular.ttf")))
        << faces.join(' ').toStdString();
    EXPECT_TRUE(faces.contains(QStringLiteral("fa-solid-900.ttf")));
    EXPECT_FALSE(faces.contains(QStringLiteral("fa-brands-400.ttf")));

    EXPECT_EQ(UIKitShapes::assetDirectory(), QStringLiteral(":/kestrum_ui_kit"));
    EXPECT_TRUE(
        QFileInfo::exists(QStringLiteral(":/kestrum_ui_kit/assets/marks/horizontalWhite.svg")));
}

} // namespace
