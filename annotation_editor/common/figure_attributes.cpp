#include "annotation_editor/common/figure_attributes.h"

#include "annotation_editor/editor/editor_report_sink.h"
#include "annotation_editor/editor/editor_text.h"

namespace annotation_editor {

namespace {

constexpr QRgb kDefaultAttributesGreen = 0xFF4CAF50;
constexpr QRgb kPolygonBasedBoxStrokeColor = 0xFFD291F1;
constexpr QRgb kUnavailableLidarActionGrey = 0xFF9C9FA6;

template <typename A> FigureAttributesPtr sharedAttributes(A attributes)
{
    return FigureAttributesPtr(std::make_shared<const A>(std::move(attributes)));
}

} // namespace

FigureTypeKey figureTypeKey(FigureType figureType)
{
    return className(figureType);
}

StrokeAttributes DefaultFigureAttributesFactory::standardStroke()
{
    return StrokeAttributes{QColor::fromRgba(kDefaultAttributesGreen), ScreenSize{1}};
}

FillAttributes DefaultFigureAttributesFactory::standardFill()
{
    QColor color = QColor::fromRgba(kDefaultAttributesGreen);
    color.setAlphaF(0.4f);
    return FillAttributes{color};
}

DefaultFigureAttributesFactory::DefaultFigureAttributesFactory(
    std::optional<FillAttributes> fill, std::optional<StrokeAttributes> stroke)
    : defaultFillAttrs(fill.value_or(standardFill())),
      defaultStrokeAttrs(stroke.value_or(standardStroke()))
{
    addFigureAttributesGenerator(
        [](const DefaultFigureAttributesFactory &factory) {
            PolygonFigureAttributes attributes;
            attributes.stroke = factory.defaultStrokeAttrs;
            return sharedAttributes(attributes);
        },
        QStringLiteral("PolygonFigure"));
    addFigureAttributesGenerator(
        [](const DefaultFigureAttributesFactory &factory) {
            PolygonFigureBasedBoxFigureAttributes attributes;
            attributes.polygonStroke = factory.defaultStrokeAttrs;
            attributes.boxStroke =
                factory.defaultStrokeAttrs.copyWith(QColor::fromRgba(kPolygonBasedBoxStrokeColor));
            return sharedAttributes(attributes);
        },
        QStringLiteral("PolygonBasedBoxFigure"));
    addFigureAttributesGenerator(
        [](const DefaultFigureAttributesFactory &factory) {
            BoxFigureAttributes attributes;
            attributes.stroke = factory.defaultStrokeAttrs;
            return sharedAttributes(attributes);
        },
        QStringLiteral("BoxFigure"));
    addFigureAttributesGenerator(
        [](const DefaultFigureAttributesFactory &factory) {
            LineFigureAttributes attributes;
            attributes.stroke = factory.defaultStrokeAttrs;
            return sharedAttributes(attributes);
        },
        QStringLiteral("LineFigure"));
    addFigureAttributesGenerator(
        [](const DefaultFigureAttributesFactory &) {
            return sharedAttributes(LidarObjectInstanceSegmentationFigureAttributes());
        },
        QStringLiteral("LidarObjectInstanceSegmentationFigure"));
    addFigureAttributesGenerator(
        [](const DefaultFigureAttributesFactory &) {
            return sharedAttributes(LidarCuboidInstanceFigureAttributes());
        },
        QStringLiteral("LidarCuboidInstanceFigure"));
    addFigureAttributesGenerator(
        [](const DefaultFigureAttributesFactory &) {
            return sharedAttributes(PointCloudPolylineFigureAttributes());
        },
        QStringLiteral("PointCloudPolylineFigure"));
}

void DefaultFigureAttributesFactory::addFigureAttributesGenerator(Generator generator,
                                                                  const FigureTypeKey &figureType)
{
    m_generators[figureType] = std::move(generator);
}

FigureAttributesPtr
DefaultFigureAttributesFactory::defaultFigureAttributes(const FigureTypeKey &figureType) const
{
    const auto found = m_generators.find(figureType);
    if (found == m_generators.end()) {
        const QString message = QStringLiteral("Figure not supported: ") + figureType;
        telemetryReportSink()->reportMessage(message);
        throw std::out_of_range(message.toStdString());
    }
    return found->second(*this);
}

const ToolTextConfigurationMap &universalToolTextConfigurationMap()
{
    static const ToolTextConfigurationMap captions{
        {QStringLiteral("LidarCuboidInstanceFigure"),
         {QStringLiteral("Add cuboid for a new object")}},
        {QStringLiteral("PointCloudPolylineFigure"), {QStringLiteral("Add polyline")}},
        {QStringLiteral("LidarToLidarCalibrationFigure"), {QStringLiteral("Lidar-Lidar")}},
        {QStringLiteral("Polyline3dInstanceFigure"), {QStringLiteral("Add 3D polyline")}},
        {QStringLiteral("GroundReconstructionFigure"), {QStringLiteral("Edit ground")}},
    };
    return captions;
}

QString touchFeedbackText(TouchFeedback value)
{
    return enumText(QStringLiteral("TouchFeedback"), value == TouchFeedback::ripple
                                                         ? QStringLiteral("ripple")
                                                         : QStringLiteral("pressAnimation"));
}

QString lidarToolActionStatusText(LidarToolActionStatus value)
{
    switch (value) {
    case LidarToolActionStatus::unavailable:
        return enumText(QStringLiteral("LidarToolActionStatus"), QStringLiteral("unavailable"));
    case LidarToolActionStatus::notActivated:
        return enumText(QStringLiteral("LidarToolActionStatus"), QStringLiteral("notActivated"));
    case LidarToolActionStatus::activated:
        break;
    }
    return enumText(QStringLiteral("LidarToolActionStatus"), QStringLiteral("activated"));
}

QColor lidarToolActionIconColor(LidarToolActionStatus value)
{
    return value == LidarToolActionStatus::unavailable
               ? QColor::fromRgba(kUnavailableLidarActionGrey)
               : QColor(Qt::white);
}

} // namespace annotation_editor
