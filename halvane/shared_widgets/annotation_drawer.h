#pragma once

#include "halvane/annotations/cuboid_annotation.h"
#include "halvane/shared_widgets/drawable_annotation_data.h"

#include "kestrum_common/painting/annotation_painter.h"

#include <QPainter>

#include <functional>
#include <optional>
#include <vector>

namespace halvane {

// Draws one 2D annotation on a canvas in image pixels: boxes, image-space cuboids, polygons and
// polylines, object masks and run-length masks. Stroke widths are divided by the canvas zoom
// (scale) so lines keep their width on screen.
class AnnotationDrawer final
{
public:
    // The colour is the given one, else colourOf() of the annotation. The machine-made
    // highlight applies only to annotations of "Kestrum Bot" whose edited flag is false.
    static void draw(QPainter &canvas, const DrawableAnnotation &annotation,
                     std::optional<QColor> color, const std::function<QColor()> &colorOf,
                     bool highlightMachineMade, const kestrum::common::PolygonPaintConfig &config,
                     double scale, double fillOpacity, double strokeOpacity, double strokeWidth);

    static void
    drawUsingAnnotationDataWithColor(QPainter &canvas, const AnnotationDataWithColor &data,
                                     const kestrum::common::PolygonPaintConfig &config,
                                     double scale, double strokeWidth,
                                     std::optional<double> fillOpacity = std::nullopt,
                                     std::optional<double> strokeOpacity = std::nullopt);

    // The six faces of a cuboid in drawing order, each with whether its outline is drawn.
    struct CuboidFace
    {
        std::vector<QPointF> points;
        bool outlined = false;
    };
    [[nodiscard]] static std::vector<CuboidFace> cuboidFaces(const annotations::CuboidData &cuboid);
};

} // namespace halvane
