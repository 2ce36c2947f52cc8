#include "annotation_editor/editor/widgets/board_components/box_handle_board_components.h"
#include "annotation_editor/editor/widgets/board_components/figure_board_components.h"
#include "annotation_editor/editor/widgets/board_components/handle_board_components.h"
#include "annotation_editor/editor/widgets/board_components/mask_figure_board_components.h"
#include "annotation_editor/tools/box/box_figures.h"
#include "annotation_editor/tools/box/box_handles.h"
#include "annotation_editor/tools/polygon/polygon_figure.h"
#include "annotation_editor/tools/polygon/polygon_figure_with_mutable_list.h"
#include "annotation_editor/tools/v2_image_segmentation/image_segmentation_figures.h"

#include "annotation_editor/tests/editor_test_support.h"

#include "board/models/board_transformation.h"

#include "kestrum_common/mask/segmentation_mask_2d.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <functional>

namespace annotation_editor::test {
namespace {

using kestrum::common::Point2d;

board::BoardTransformation probeTransformation(double scale)
{
    board::BoardTransformation transformation;
    transformation.matrix(0, 0) = scale;
    transformation.matrix(1, 1) = scale;
    transformation.matrix(2, 2) = scale;
    transformation.widgetAndWindowSize = {QRectF(0, 0, 400, 300), QSizeF(400, 300)};
    return transformation;
}

// Paints as the board does at the scale; the PNG goes to HALVANE_SCREENSHOT_DIR when set.
QImage probeComponentAt(const board::BoardComponent &component, double scale, const QString &name)
{
    QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.scale(scale, scale);
        component.paint(painter,
                        board::BoardPaintContext{probeTransformation(scale), QSizeF(400, 300)});
    }
    static QTemporaryDir fallback;
    const QString folder = qEnvironmentVariable("HALVANE_SCREENSHOT_DIR", fallback.path());
    image.save(QDir(folder).filePath(QStringLiteral("probe_%1_%2.png").arg(name).arg(scale)));
    return image;
}

// The painted run, in screen pixels, met first when walking down the column from the top.
int firstPaintedRunDown(const QImage &image, int x)
{
    int y = 0;
    while (y < image.height() && qAlpha(image.pixel(x, y)) < 128)
        ++y;
    int run = 0;
    while (y < image.height() && qAlpha(image.pixel(x, y)) >= 128) {
        ++run;
        ++y;
    }
    return run;
}

FigurePtr probePolygonFigure(double scale)
{
    PolygonFigureAttributes attributes;
    attributes.stroke = StrokeAttributes{QColor(Qt::red), ScreenSize{3}};
    attributes.fill = FillAttributes{QColor(255, 0, 0, 40)};
    const double k = 1 / scale;
    return FigurePtr(std::make_shared<PolygonFigure>(
        "polygon",
        kestrum::common::Polyline2d::fromVerticesPositionsList(
            true, {Point2d{100 * k, 100 * k}, Point2d{300 * k, 100 * k}, Point2d{300 * k, 200 * k},
                   Point2d{100 * k, 200 * k}}),
        attributes));
}

// Every component, drawn so that it lies at the same screen place at scales 1 and 0.2.
struct ProbeCase
{
    const char *name;
    std::function<std::shared_ptr<const board::BoardComponent>(double scale)> make;
    // A column crossing a stroke of the component from above, or -1 for filled marks only.
    int strokeColumn;
};

std::vector<ProbeCase> probeCases()
{
    return {
        {"polygon",
         [](double s) {
             return std::make_shared<PolygonFigureBoardComponent>(
                 probePolygonFigure(s), NonSelectedStateCorrections{}, false, nullptr);
         },
         200},
        {"box",
         [](double s) {
             const auto inner = std::make_shared<PolygonFigure>(
                 "inner", static_cast<const PolygonFigure &>(*probePolygonFigure(s)).polygon(),
                 PolygonFigureAttributes{});
             PolygonFigureBasedBoxFigureAttributes attributes;
             attributes.boxStroke = StrokeAttributes{QColor(Qt::green), ScreenSize{3}};
             const double k = 1 / s;
             return FigureBoardComponentsFactory::get(
                 FigurePtr(std::make_shared<BoxFigure>(
                     "box", inner, kestrum::common::DoubleRect{100 * k, 100 * k, 300 * k, 200 * k},
                     attributes)),
                 nullptr, {}, false);
         },
         200},
        {"lasso",
         [](double s) {
             PolygonFigureAttributes attributes;
             attributes.stroke = StrokeAttributes{QColor(Qt::blue), ScreenSize{3}};
             const double k = 1 / s;
             return std::make_shared<PolygonFigureWithMutableListBoardComponent>(
                 FigurePtr(std::make_shared<PolygonFigureWithMutableList>(
                     "lasso",
                     PolygonDataWithMutableList(
                         {Point2d{100 * k, 100 * k}, Point2d{300 * k, 100 * k}},
                         Point2d{300 * k, 200 * k}),
                     attributes)),
                 NonSelectedStateCorrections{}, false);
         },
         200},
        {"polygon_preview",
         [](double s) {
             const double k = 1 / s;
             return std::make_shared<PolygonPreviewFigureBoardComponent>(
                 FigurePtr(std::make_shared<PolygonPreviewFigure>(
                     "preview", std::vector<QPointF>{QPointF(100 * k, 100 * k)},
                     QPointF(300 * k, 100 * k), QColor(Qt::yellow), false)),
                 NonSelectedStateCorrections{});
         },
         -1},
        {"default_handle",
         [](double s) {
             return std::make_shared<DefaultHandleBoardComponent>(
                 HandlePtr(std::make_shared<DefaultHandle>("d", QPointF(200, 150) / s,
                                                           std::vector<HandleActionPtr>{})));
         },
         200},
        {"vertex_selection_handle",
         [](double s) {
             return std::make_shared<Polyline2dVertexSelectionHandleBoardComponent>(
                 HandlePtr(std::make_shared<Polyline2dVertexSelectionHandle>(
                     kestrum::common::Polyline2dVertex(Point2d{200 / s, 150 / s}))));
         },
         200},
        {"curve_handle",
         [](double s) {
             const kestrum::common::Polyline2dEdge edge{
                 kestrum::common::Polyline2dVertex(Point2d{100 / s, 150 / s}),
                 kestrum::common::Polyline2dVertex(Point2d{300 / s, 150 / s})};
             return std::make_shared<Polyline2dCurveHandleBoardComponent>(
                 HandlePtr(std::make_shared<Polyline2dCurveHandle>(
                     edge, Polyline2dCurveHandleSide::cp1, QPointF(200, 150) / s)));
         },
         -1},
        {"split_side_handle",
         [](double s) {
             return std::make_shared<SplitSideHandleBoardComponent>(
                 HandlePtr(std::make_shared<SplitSideHandle>(QPointF(150, 150) / s, 0,
                                                             QPointF(250, 150) / s, 1)));
         },
         -1},
        {"segmentation_point_handle",
         [](double s) {
             return std::make_shared<SegmentationPointHandleBoardComponent>(
                 HandlePtr(std::make_shared<SegmentationPointHandle>(
                     SegmentationPoint{200 / s, 150 / s, SegmentationPointType::exclude})));
         },
         -1},
        {"segmentation_corner_handle",
         [](double s) {
             return std::make_shared<SegmentationRectCornerHandleBoardComponent>(
                 HandlePtr(std::make_shared<SegmentationRectCornerHandle>(RectCorner::topLeft,
                                                                          QPointF(200, 150) / s)));
         },
         200},
        {"movable_handle",
         [](double s) {
             return std::make_shared<MovableHandleBoardComponent>(
                 HandlePtr(std::make_shared<MovableHandle>("m", QPointF(150, 100) / s)),
                 AnnotationEditorTheme::buildCommonAnnotationEditorTheme(), nullptr);
         },
         -1},
        {"aiming_handle",
         [](double) {
             return std::make_shared<AimingHandleBoardComponent>(
                 HandlePtr(std::make_shared<AimingScreenSpaceHandle>(Qt::AlignCenter)),
                 AnnotationEditorTheme::buildCommonAnnotationEditorTheme().aimingHandlesTheme,
                 nullptr);
         },
         -1},
        {"box_corner_handle",
         [](double s) {
             return std::make_shared<BoxCornerHandleBoardComponent>(
                 HandlePtr(std::make_shared<BoxCornerHandle>(BoxCorner::topLeft, false,
                                                             QPointF(200, 150) / s)));
         },
         -1},
        {"box_edge_handle",
         [](double s) {
             const double k = 1 / s;
             return std::make_shared<BoxEdgeHandleBoardComponent>(
                 HandlePtr(std::make_shared<BoxEdgeHandle>(
                     BoxEdge::top, kestrum::common::DoubleRect{100 * k, 150 * k, 300 * k, 250 * k},
                     false)));
         },
         -1},
    };
}

TEST(BoardComponentProbes, EveryComponentPaintsAtBothScalesAndStrokesKeepTheirScreenWidth)
{
    for (const ProbeCase &c : probeCases()) {
        SCOPED_TRACE(c.name);
        const QImage atOne = probeComponentAt(*c.make(1), 1, QString::fromUtf8(c.name));
        const QImage atFifth = probeComponentAt(*c.make(0.2), 0.2, QString::fromUtf8(c.name));
        const auto paintedCount = [](const QImage &image) {
            int count = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    count += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
            return count;
        };
        EXPECT_GT(paintedCount(atOne), 0);
        EXPECT_GT(paintedCount(atFifth), 0);
        if (c.strokeColumn >= 0) {
            const int widthAtOne = firstPaintedRunDown(atOne, c.strokeColumn);
            EXPECT_GT(widthAtOne, 0);
            EXPECT_NEAR(firstPaintedRunDown(atFifth, c.strokeColumn), widthAtOne, 1);
        }
    }
}

} // namespace
} // namespace annotation_editor::test
