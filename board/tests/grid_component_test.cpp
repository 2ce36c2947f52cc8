#include "board/components/grid_component.h"

#include "board_view_test_support.h"

#include "kestrum_ui_kit/colors/ui_kit_color.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>

namespace board {
namespace {

using test_support::BoardTestHost;

BoardTransformation gridTestTransformation(double scale, QPointF originOnScreen, QSizeF host)
{
    Eigen::Matrix4d matrix = Eigen::Matrix4d::Identity();
    matrix(0, 0) = matrix(1, 1) = matrix(2, 2) = scale;
    matrix(0, 3) = originOnScreen.x();
    matrix(1, 3) = originOnScreen.y();
    return {matrix, {QRectF(QPointF(0, 0), host), host}};
}

bool gridLinesContain(const std::vector<double> &lines, double value)
{
    return std::any_of(lines.begin(), lines.end(),
                       [&](double line) { return std::abs(line - value) < 1e-9; });
}

struct GridScaleCase
{
    const char *name;
    double scale;
    double cellSize;
    bool allMajor;
    double majorStep; // board units between solid lines
};

const GridScaleCase kGridScaleCases[] = {
    {"scale 1", 1, 100, true, 100},
    {"scale 2", 2, 20, false, 100},
    {"scale 0.5", 0.5, 100, false, 500},
    {"scale 0.05", 0.05, 500, false, 2500},
};

TEST(GridComponentLayout, CellSizeAndLinesFollowTheScale)
{
    const GridComponent grid;
    for (const GridScaleCase &c : kGridScaleCases) {
        SCOPED_TRACE(c.name);
        const auto transformation =
            gridTestTransformation(c.scale, QPointF(200, 150), QSizeF(400, 300));
        const GridLayout layout = grid.layoutFor(transformation, QSizeF(400, 300));
        EXPECT_DOUBLE_EQ(layout.cellSize, c.cellSize);
        EXPECT_GE(layout.screenCellSize, 10);
        EXPECT_LE(layout.screenCellSize, 100);
        EXPECT_EQ(layout.minorX.empty(), c.allMajor);
        EXPECT_TRUE(gridLinesContain(layout.majorX, 0));
        EXPECT_TRUE(gridLinesContain(layout.majorY, 0));
        for (const double x : layout.majorX)
            EXPECT_NEAR(std::remainder(x, c.majorStep), 0, 1e-9) << x;
        for (const double x : layout.minorX) {
            EXPECT_NEAR(std::remainder(x, c.cellSize), 0, 1e-9) << x;
            EXPECT_GT(std::abs(std::remainder(x, c.majorStep)), 1e-9) << x;
        }
    }
}

TEST(GridComponentLayout, MajorLinesStartAtTheGroupBelowTheViewport)
{
    // A viewport from x = -730 at a cell of 20: cells start at -740, the group of five at -800.
    const GridComponent grid;
    const auto transformation = gridTestTransformation(2, QPointF(1460, 0), QSizeF(400, 300));
    ASSERT_DOUBLE_EQ(transformation.boardViewport().rect.left(), -730);
    const GridLayout layout = grid.layoutFor(transformation, QSizeF(400, 300));
    ASSERT_DOUBLE_EQ(layout.cellSize, 20);
    EXPECT_DOUBLE_EQ(layout.start.x(), -740);
    ASSERT_FALSE(layout.majorX.empty());
    EXPECT_DOUBLE_EQ(layout.majorX.front(), -800);
    EXPECT_TRUE(gridLinesContain(layout.minorX, -740));
    EXPECT_TRUE(gridLinesContain(layout.minorX, -780))
        << "the group below the viewport is drawn whole";
}

TEST(GridComponentLayout, EqualityCoversLayerAndNumbers)
{
    EXPECT_TRUE(GridComponent().equals(GridComponent(10, 100, 5)));
    EXPECT_FALSE(GridComponent().equals(GridComponent(10, 100, 4)));
    EXPECT_FALSE(GridComponent().equals(GridComponent(20, 100, 5)));
    EXPECT_EQ(GridComponent().layer(), kBoardGridLayer);
}

// Is the colour found on the screen column x (within a pixel) at row y?
bool gridColumnHasColour(const QImage &image, int x, int y, QRgb colour)
{
    for (int dx = -1; dx <= 1; ++dx) {
        if (image.pixel(x + dx, y) == colour)
            return true;
    }
    return false;
}

class GridComponentRenderTest : public ::testing::TestWithParam<bool>
{
};

TEST_P(GridComponentRenderTest, GrabsShowSolidAndLightLinesWhereTheyBelong)
{
    const bool dark = GetParam();
    const QString outputDir = QCoreApplication::applicationDirPath() + QStringLiteral("/board_png");
    QDir().mkpath(outputDir);
    for (const GridScaleCase &c : kGridScaleCases) {
        SCOPED_TRACE(c.name);
        BoardViewOptions options;
        options.components = {std::make_shared<GridComponent>()};
        options.initialViewPort = BoardViewport{QRectF()};
        BoardTestHost host = test_support::makeBoardTestHost(options);
        ASSERT_TRUE(test_support::showBoardTestHost(host, QSize(400, 300), dark));
        if (c.scale != 1)
            test_support::zoomBoardAboutOrigin(host.bloc(), c.scale);
        ASSERT_DOUBLE_EQ(host.transformation().canvasScale(), c.scale);
        ASSERT_EQ(host.screenOf(QPointF(0, 0)), QPointF(200, 150));

        const QImage image = host.window->grab().toImage().convertToFormat(QImage::Format_RGB32);
        image.save(QStringLiteral("%1/grid_scale_%2_%3.png")
                       .arg(outputDir, QString::number(c.scale), dark ? "dark" : "light"));
        const QRgb solid = kestrum::ui_kit::UIKitColor::getSolidGridPaintColor(host.view).rgb();
        const QRgb light = kestrum::ui_kit::UIKitColor::getLightGridPaintColor(host.view).rgb();
        const QRgb background =
            image.pixel(2 + static_cast<int>(c.scale * c.cellSize / 2) + 200, 2);

        // A row between horizontal lines: a quarter of a cell below the origin's line.
        const int row = 150 + static_cast<int>(c.scale * c.cellSize / 4);
        EXPECT_TRUE(gridColumnHasColour(image, 200, row, solid)) << "the origin's line is solid";
        const int majorOnScreen = 200 + static_cast<int>(c.scale * c.majorStep);
        if (majorOnScreen < 399) {
            EXPECT_TRUE(gridColumnHasColour(image, majorOnScreen, row, solid));
        }
        if (!c.allMajor) {
            const int minorOnScreen = 200 + static_cast<int>(c.scale * c.cellSize);
            EXPECT_TRUE(gridColumnHasColour(image, minorOnScreen, row, light))
                << "light line one cell on";
            EXPECT_FALSE(gridColumnHasColour(image, minorOnScreen, row, solid));
        }
        const int betweenLines = 200 + static_cast<int>(c.scale * c.cellSize / 2);
        EXPECT_FALSE(gridColumnHasColour(image, betweenLines, row, solid));
        EXPECT_FALSE(gridColumnHasColour(image, betweenLines, row, light));
        EXPECT_NE(background, solid);
    }
}

INSTANTIATE_TEST_SUITE_P(LightAndDark, GridComponentRenderTest, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "Dark" : "Light"; });

class BoardPaintEventCounter final : public QObject
{
public:
    int paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

TEST(GridComponentRepaint, EqualRelayoutDoesNotRepaintButSizeAndThemeDo)
{
    BoardViewOptions options;
    options.components = {std::make_shared<GridComponent>()};
    options.initialViewPort = BoardViewport{QRectF()};
    BoardTestHost host = test_support::makeBoardTestHost(options);
    ASSERT_TRUE(test_support::showBoardTestHost(host, QSize(400, 300)));
    testing_support::processEvents(10);
    BoardPaintEventCounter counter;
    host.view->installEventFilter(&counter);

    // The same size, the same rectangle, equal components in a new list, the same viewport.
    host.view->resize(400, 300);
    host.bloc().add(BoardHostingWidgetRectChanged{QRectF(0, 0, 400, 300), QSizeF(400, 300)});
    host.view->setComponents({std::make_shared<GridComponent>()});
    host.bloc().add(BoardTransform{ZoomPanRotate()});
    testing_support::processEvents(10);
    EXPECT_EQ(counter.paints, 0);

    host.view->resize(420, 300);
    ASSERT_TRUE(testing_support::waitUntil([&] { return counter.paints > 0; }))
        << "a resize repaints";

    counter.paints = 0;
    test_support::installBoardTestTheme(*host.window, true);
    ASSERT_TRUE(testing_support::waitUntil([&] { return counter.paints > 0; }))
        << "a theme change repaints";
}

} // namespace
} // namespace board
