#pragma once

#include "kestrum_common/annotations/annotation_data.h"
#include "kestrum_common/mask/segmentation_mask_2d.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace halvane {

// A 2D box annotation in image pixels.
class BoxData final : public kestrum::common::AnnotationData
{
public:
    BoxData(double left, double top, double width, double height)
        : left(left), top(top), width(width), height(height)
    {}
    double left;
    double top;
    double width;
    double height;
};

// One vertical edge of an image-space cuboid: its x and its pair of y positions.
struct CuboidEdge
{
    double x = 0;
    double y1 = 0;
    double y2 = 0;
};

// An image-space cuboid by its four vertical edges.
class CuboidData final : public kestrum::common::AnnotationData
{
public:
    CuboidData(CuboidEdge near, CuboidEdge end, CuboidEdge side, CuboidEdge far)
        : near(near), end(end), side(side), far(far)
    {}
    CuboidEdge near;
    CuboidEdge end;
    CuboidEdge side;
    CuboidEdge far;
};

// An object mask annotation; the mask caches its paths, so it is shared, not copied.
class ObjectMaskAnnotationData final : public kestrum::common::AnnotationData
{
public:
    explicit ObjectMaskAnnotationData(std::shared_ptr<kestrum::common::SegmentationMask2D> mask)
        : mask(std::move(mask))
    {}
    std::shared_ptr<kestrum::common::SegmentationMask2D> mask;
};

// Annotation data prepared for drawing.
struct AnnotationDataWithColor
{
    std::shared_ptr<const kestrum::common::AnnotationData> data;
    QColor color;
    bool highlightMachineMade = false;
    double defaultFillOpacity = 0;
};

struct AnnotationDataWithColorAndChildLabels : AnnotationDataWithColor
{
    QStringList childLabels;
};

// What the drawer reads of an annotation.
struct DrawableAnnotation
{
    std::shared_ptr<const kestrum::common::AnnotationData> data;
    std::optional<QString> reporterName;
    std::optional<bool> edited;
};

} // namespace halvane
