#include "kestrum_common/painting/color_helpers.h"
#include "kestrum_common/painting/dashed_line.h"
#include "kestrum_common/painting/paint.h"

#include <QImage>
#include <QPainterPath>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace kestrum::common {
namespace {

struct Dash
{
    double from;
    double to;
};

// Reads a path of move/line pairs along the x axis back into dash intervals.
std::vector<Dash> dashesOf(const QPainterPath &path)
{
    // A zero-length dash is kept by the path as a lone move (the canvas draws nothing for it).
    std::vector<Dash> out;
    for (int i = 0; i < path.elementCount(); ++i) {
        const auto element = path.elementAt(i);
        if (element.isMoveTo()) {
            out.push_back({element.x, element.x});
        } else {
            out.back().to = element.x;
        }
    }
    return out;
}

TEST(PainterDashes, PathDashesEndWithPartialDash)
{
    struct Case
    {
        double length;
        std::vector<Dash> dashes;
    };
    const Case cases[] = {
        {12, {{0, 3}, {5, 8}, {10, 12}}},
        {10, {{0, 3}, {5, 8}, {10, 10}}},
        {2, {{0, 2}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.length);
        QPainterPath path;
        dashedLine(path, 2, 3, 0, 0, c.length, 0);
        const auto dashes = dashesOf(path);
        ASSERT_EQ(dashes.size(), c.dashes.size());
        for (std::size_t i = 0; i < dashes.size(); ++i) {
            EXPECT_NEAR(dashes[i].from, c.dashes[i].from, 1e-9);
            EXPECT_NEAR(dashes[i].to, c.dashes[i].to, 1e-9);
        }
    }
    for (const auto &[gap, dash, x2] : std::vector<std::tuple<double, double, double>>{
             {0, 0, 10}, {2, 3, 0}, {-3, 3, 10}, {INFINITY, 3, 10}, {2, 3, NAN}}) {
        QPainterPath path;
        dashedLine(path, gap, dash, 0, 0, x2, 0);
        EXPECT_TRUE(path.isEmpty());
    }
}

std::vector<int> litColumns(const QImage &image, int row)
{
    std::vector<int> columns;
    for (int x = 0; x < image.width(); ++x) {
        if (qAlpha(image.pixel(x, row)) > 0) {
            columns.push_back(x);
        }
    }
    return columns;
}

TEST(PainterDashes, CanvasDashesDrawOnlyWholePeriods)
{
    QImage image(40, 8, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        Paint paint{QColor(255, 0, 0), 1.0, PaintingStyle::stroke, false};
        drawDashedLineCommon(painter, {0, 4.5}, {12, 4.5}, paint, 2, 3);
        drawDashedLineCommon(painter, {0, 1.5}, {0, 1.5}, paint, 2, 3);
        drawDashedLineCommon(painter, {0, 1.5}, {12, 1.5}, paint, 0, 0);
    }
    EXPECT_EQ(litColumns(image, 4), (std::vector<int>{0, 1, 2, 5, 6, 7}));
    EXPECT_TRUE(litColumns(image, 1).empty());
}

TEST(PainterDashes, DashedRectCoversFourSides)
{
    QImage image(30, 30, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        drawDashedRect(painter, Paint{QColor(0, 0, 255), 1.0, PaintingStyle::stroke, false},
                       QRectF(5.5, 5.5, 20, 20), 2, 3);
    }
    EXPECT_GT(qAlpha(image.pixel(6, 5)), 0);   // top, first dash
    EXPECT_EQ(qAlpha(image.pixel(15, 15)), 0); // inside stays empty
    EXPECT_GT(qAlpha(image.pixel(25, 6)), 0);  // right side starts at the top
    EXPECT_GT(qAlpha(image.pixel(24, 25)), 0); // bottom starts at the right
    EXPECT_GT(qAlpha(image.pixel(5, 24)), 0);  // left starts at the bottom
}

TEST(PainterColours, HexParsing)
{
    const auto opaque = colorFromHexString(QStringLiteral("#80ff00"));
    ASSERT_TRUE(opaque);
    EXPECT_EQ(opaque->alpha(), 255);
    EXPECT_EQ(opaque->red(), 0x80);
    const auto withAlpha = colorFromHexString(QStringLiteral("4000ff00"));
    ASSERT_TRUE(withAlpha);
    EXPECT_EQ(withAlpha->alpha(), 0x40);
    EXPECT_EQ(withAlpha->green(), 0xff);
    for (const char *bad : {"12345", "#12345g", "#1234567", "+12345", " 12345"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(colorFromHexString(QString::fromLatin1(bad)));
    }
    EXPECT_FALSE(colorFromHexString(std::nullopt));
}

TEST(PainterColours, LightnessInversionAndHover)
{
    EXPECT_EQ(inverted(QColor(0, 0, 0)), QColor(255, 255, 255));
    EXPECT_EQ(inverted(QColor(10, 20, 30, 40)).alpha(), 40);
    EXPECT_EQ(lighten(QColor(0, 0, 0), 0.5), QColor(128, 128, 128));
    EXPECT_EQ(darken(QColor(255, 255, 255), 2.0), QColor(0, 0, 0));
    EXPECT_EQ(lighten(QColor(200, 40, 90, 77), 0.0), QColor(200, 40, 90, 77)); // 8-bit round trip
    const QColor hueKept = lighten(QColor(200, 0, 0), 0.1);
    EXPECT_GT(hueKept.red(), 200);
    EXPECT_EQ(hueKept.green(), hueKept.blue());

    EXPECT_LT(getHoverColor(QColor(255, 255, 255)).lightnessF(), 1.0);
    EXPECT_GT(getHoverColor(QColor(0, 0, 0)).lightness(), 0);
    EXPECT_GT(getHoverColor(QColor(0x7f, 0x7f, 0x7f)).red(), 0x7f);
    EXPECT_LT(getRippleColor(QColor(255, 255, 255)).red(),
              getHoverColor(QColor(255, 255, 255)).red());
}

TEST(PainterColours, CopyWithReplacesOnlyGivenSettings)
{
    Paint source{QColor(10, 20, 30),
                 3.0,
                 PaintingStyle::stroke,
                 false,
                 Qt::RoundCap,
                 Qt::BevelJoin,
                 2.0,
                 QPainter::CompositionMode_Multiply};
    const Paint same = copyWith(source);
    EXPECT_EQ(same, source);
    const Paint changed = copyWith(source, QColor(1, 2, 3), 7.0, PaintingStyle::fill);
    EXPECT_EQ(changed.color, QColor(1, 2, 3));
    EXPECT_EQ(changed.strokeWidth, 7.0);
    EXPECT_EQ(changed.style, PaintingStyle::fill);
    EXPECT_EQ(changed.strokeCap, Qt::RoundCap);
    EXPECT_EQ(changed.blendMode, QPainter::CompositionMode_Multiply);
}

} // namespace
} // namespace kestrum::common
