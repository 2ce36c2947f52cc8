#pragma once

#include "annotation_editor/editor/figure.h"
#include "annotation_editor/editor/figure_classification_configuration.h"
#include "annotation_editor/editor/value_ptr.h"

#include "kestrum_common/annotations/annotation_object.h"

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace annotation_editor {

// A length given in screen pixels; the board converts it to board units with its current
// transformation, so it looks the same at every zoom.
struct ScreenSize
{
    double pixels = 0;
    bool operator==(const ScreenSize &) const = default;
};

// The fill of a closed figure.
struct FillAttributes
{
    QColor color;

    [[nodiscard]] FillAttributes copyWith(std::optional<QColor> newColor = std::nullopt) const
    {
        return FillAttributes{newColor.value_or(color)};
    }
    bool operator==(const FillAttributes &) const = default;
};

// A figure's line.
struct StrokeAttributes
{
    QColor color;
    ScreenSize strokeWidth;

    [[nodiscard]] StrokeAttributes copyWith(std::optional<QColor> newColor = std::nullopt,
                                            std::optional<ScreenSize> newWidth = std::nullopt) const
    {
        return StrokeAttributes{newColor.value_or(color), newWidth.value_or(strokeWidth)};
    }
    bool operator==(const StrokeAttributes &) const = default;
};

// Base of every figure's drawing attributes. `ignoresNonSelectedStateCorrections`: the figure
// is drawn without the corrections applied to figures that are not selected.
class FigureAttributes
{
public:
    explicit FigureAttributes(bool ignoresNonSelectedStateCorrections = false)
        : ignoresNonSelectedStateCorrections(ignoresNonSelectedStateCorrections)
    {}
    virtual ~FigureAttributes() = default;

    bool ignoresNonSelectedStateCorrections = false;

    [[nodiscard]] virtual bool equals(const FigureAttributes &other) const
    {
        return typeid(*this) == typeid(other) &&
               ignoresNonSelectedStateCorrections == other.ignoresNonSelectedStateCorrections;
    }
};

using FigureAttributesPtr = ValuePtr<FigureAttributes>;

// A figure that carries drawing attributes (figures without them count as following the
// non-selected corrections).
class FigureWithAttributes
{
public:
    virtual ~FigureWithAttributes() = default;
    [[nodiscard]] virtual const FigureAttributes &figureAttributes() const = 0;
};

// Gives an attributes class its equality over all its fields.
template <typename Derived> class FigureAttributesOf : public FigureAttributes
{
public:
    using FigureAttributes::FigureAttributes;
    [[nodiscard]] bool equals(const FigureAttributes &other) const override
    {
        return typeid(other) == typeid(Derived) &&
               static_cast<const Derived &>(*this) == static_cast<const Derived &>(other);
    }
    bool operator==(const FigureAttributesOf &other) const
    {
        return ignoresNonSelectedStateCorrections == other.ignoresNonSelectedStateCorrections;
    }
};

// Attributes of figures without a look of their own (planes, calibration, previews).
class NoFigureAttributes final : public FigureAttributesOf<NoFigureAttributes>
{
public:
    bool operator==(const NoFigureAttributes &) const = default;
};

class PolygonFigureAttributes final : public FigureAttributesOf<PolygonFigureAttributes>
{
public:
    StrokeAttributes stroke;
    std::optional<FillAttributes> fill;
    bool forceHideEdgeDirection = false;
    bool operator==(const PolygonFigureAttributes &) const = default;
};

class PolygonFigureBasedBoxFigureAttributes final
    : public FigureAttributesOf<PolygonFigureBasedBoxFigureAttributes>
{
public:
    StrokeAttributes polygonStroke;
    std::optional<FillAttributes> boxFill;
    StrokeAttributes boxStroke;
    bool operator==(const PolygonFigureBasedBoxFigureAttributes &) const = default;
};

class BoxFigureAttributes final : public FigureAttributesOf<BoxFigureAttributes>
{
public:
    StrokeAttributes stroke;
    bool operator==(const BoxFigureAttributes &) const = default;
};

class LineFigureAttributes final : public FigureAttributesOf<LineFigureAttributes>
{
public:
    StrokeAttributes stroke;
    bool operator==(const LineFigureAttributes &) const = default;
};

class PointCloudPolylineFigureAttributes final
    : public FigureAttributesOf<PointCloudPolylineFigureAttributes>
{
public:
    bool drawnAboveOtherFigures = false;
    bool operator==(const PointCloudPolylineFigureAttributes &) const = default;
};

class LidarCuboidInstanceFigureAttributes final
    : public FigureAttributesOf<LidarCuboidInstanceFigureAttributes>
{
public:
    bool operator==(const LidarCuboidInstanceFigureAttributes &) const = default;
};

class LidarObjectInstanceSegmentationFigureAttributes final
    : public FigureAttributesOf<LidarObjectInstanceSegmentationFigureAttributes>
{
public:
    bool operator==(const LidarObjectInstanceSegmentationFigureAttributes &) const = default;
};

// The figure type an attributes generator or a caption is registered for: the figure class's
// name. The tables name figure classes of tools that are built on their own, so they are
// keyed by name; `figureTypeKey` gives the key of a class.
using FigureTypeKey = QString;
[[nodiscard]] FigureTypeKey figureTypeKey(FigureType figureType);

// Gives each figure type the attributes of a new figure. The generators read the strokes and
// fills of the factory they are called with.
class DefaultFigureAttributesFactory
{
public:
    using Generator =
        std::function<FigureAttributesPtr(const DefaultFigureAttributesFactory &factory)>;

    // The factory's defaults: a 1 px green stroke and a green fill at opacity 0.4.
    [[nodiscard]] static StrokeAttributes standardStroke();
    [[nodiscard]] static FillAttributes standardFill();

    explicit DefaultFigureAttributesFactory(
        std::optional<FillAttributes> defaultFillAttrs = {},
        std::optional<StrokeAttributes> defaultStrokeAttrs = {});

    FillAttributes defaultFillAttrs;
    StrokeAttributes defaultStrokeAttrs;

    // Registers or replaces the generator of a figure type.
    void addFigureAttributesGenerator(Generator generator, const FigureTypeKey &figureType);
    void addFigureAttributesGenerator(Generator generator, FigureType figureType)
    {
        addFigureAttributesGenerator(std::move(generator), figureTypeKey(figureType));
    }

    // The new attributes of a figure type. An unsupported type is reported ("Figure not
    // supported: <type>") and throws std::out_of_range; attributes of another class than A
    // throw std::logic_error.
    [[nodiscard]] FigureAttributesPtr
    defaultFigureAttributes(const FigureTypeKey &figureType) const;
    template <typename A>
    [[nodiscard]] std::shared_ptr<const A>
    defaultFigureAttributes(const FigureTypeKey &figureType) const
    {
        auto typed = defaultFigureAttributes(figureType).as<A>();
        if (!typed)
            throw std::logic_error("Unexpected attributes class for " + figureType.toStdString());
        return typed;
    }
    template <typename A>
    [[nodiscard]] std::shared_ptr<const A> defaultFigureAttributes(FigureType figureType) const
    {
        return defaultFigureAttributes<A>(figureTypeKey(figureType));
    }

private:
    std::map<FigureTypeKey, Generator> m_generators;
};

// The caption of the button that starts a new figure of a type.
struct ToolTextConfiguration
{
    QString text;
    bool operator==(const ToolTextConfiguration &) const = default;
};

using ToolTextConfigurationMap = std::map<FigureTypeKey, ToolTextConfiguration>;

// The captions of the universal lidar editor.
[[nodiscard]] const ToolTextConfigurationMap &universalToolTextConfigurationMap();

// How a chrome action button reacts to a press.
enum class TouchFeedback { ripple, pressAnimation };
[[nodiscard]] QString touchFeedbackText(TouchFeedback value);

// The state of a lidar tool's action button: unusable now, usable, or in effect.
enum class LidarToolActionStatus { unavailable, notActivated, activated };
[[nodiscard]] QString lidarToolActionStatusText(LidarToolActionStatus value);
// Grey for unavailable actions, white for the others.
[[nodiscard]] QColor lidarToolActionIconColor(LidarToolActionStatus value);

// Taken when a drag of a box handle starts: the box and the dragged handle's position.
struct BoxDragData
{
    QRectF box;
    QPointF handlePosition;
    bool operator==(const BoxDragData &) const = default;
};

// What the universal lidar editor needs to create its cuboid tool: the object-instance
// segmentation figure, the task's object classes and the cuboid task's classification pipeline.
struct LidarCuboidToolCreationInfo
{
    FigurePtr segmentationFigure;
    std::vector<kestrum::common::AnnotationObject> annotationObjects;
    std::optional<ObjectClassificationPipelineConfiguration> classificationPipeline;
};

} // namespace annotation_editor
