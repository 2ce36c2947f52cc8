#include "kestrum_ui_kit/icons/ui_kit_shapes.h"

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

} // namespace
