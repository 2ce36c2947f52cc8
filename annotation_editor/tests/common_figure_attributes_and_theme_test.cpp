#include "annotation_editor/common/annotation_editor_theme.h"
#include "annotation_editor/common/figure_attributes.h"

#include <gtest/gtest.h>

namespace annotation_editor {
namespace {

QColor colorWithOpacity(QRgb rgba, float opacity)
{
    QColor color = QColor::fromRgba(rgba);
    color.setAlphaF(opacity);
    return color;
}

TEST(DefaultFigureAttributesFactory, GeneratorsReadTheStrokeOfTheFactoryTheyAreCalledWith)
{
    const DefaultFigureAttributesFactory standard;
    const DefaultFigureAttributesFactory purple(
        std::nullopt, StrokeAttributes{QColor::fromRgba(0xFFA422E1), ScreenSize{3}});

    const auto standardPolygon =
        standard.defaultFigureAttributes<PolygonFigureAttributes>(QStringLiteral("PolygonFigure"));
    const auto purplePolygon =
        purple.defaultFigureAttributes<PolygonFigureAttributes>(QStringLiteral("PolygonFigure"));
    EXPECT_EQ(standardPolygon->stroke,
              (StrokeAttributes{QColor::fromRgba(0xFF4CAF50), ScreenSize{1}}));
    EXPECT_EQ(purplePolygon->stroke.color, QColor::fromRgba(0xFFA422E1));
    EXPECT_FALSE(purplePolygon->fill);
    EXPECT_FALSE(purplePolygon->ignoresNonSelectedStateCorrections);

    const auto box = purple.defaultFigureAttributes<PolygonFigureBasedBoxFigureAttributes>(
        QStringLiteral("PolygonBasedBoxFigure"));
    EXPECT_EQ(box->polygonStroke, purple.defaultStrokeAttrs);
    EXPECT_EQ(box->boxStroke, (StrokeAttributes{QColor::fromRgba(0xFFD291F1), ScreenSize{3}}));
    EXPECT_EQ(standard.defaultFillAttrs.color, colorWithOpacity(0xFF4CAF50, 0.4f));
}

TEST(DefaultFigureAttributesFactory, EverySupportedTypeGivesItsAttributesClass)
{
    const DefaultFigureAttributesFactory factory;
    struct Case
    {
        const char *figureType;
        std::function<bool(const FigureAttributesPtr &)> isExpected;
    };
    const Case cases[] = {
        {"PolygonFigure", [](auto a) { return bool(a.template as<PolygonFigureAttributes>()); }},
        {"PolygonBasedBoxFigure",
         [](auto a) { return bool(a.template as<PolygonFigureBasedBoxFigureAttributes>()); }},
        {"BoxFigure", [](auto a) { return bool(a.template as<BoxFigureAttributes>()); }},
        {"LineFigure", [](auto a) { return bool(a.template as<LineFigureAttributes>()); }},
        {"LidarObjectInstanceSegmentationFigure",
         [](auto a) {
             return bool(a.template as<LidarObjectInstanceSegmentationFigureAttributes>());
         }},
        {"LidarCuboidInstanceFigure",
         [](auto a) { return bool(a.template as<LidarCuboidInstanceFigureAttributes>()); }},
        {"PointCloudPolylineFigure",
         [](auto a) {
             const auto typed = a.template as<PointCloudPolylineFigureAttributes>();
             return typed && !typed->drawnAboveOtherFigures;
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.figureType);
        const auto attributes = factory.defaultFigureAttributes(QString::fromLatin1(c.figureType));
        EXPECT_TRUE(c.isExpected(attributes));
        EXPECT_FALSE(attributes->ignoresNonSelectedStateCorrections);
    }
}

TEST(DefaultFigureAttributesFactory, UnsupportedTypesAndUnexpectedClassesFail)
{
    const DefaultFigureAttributesFactory factory;
    try {
        (void)factory.defaultFigureAttributes(QStringLiteral("MaskFigure"));
        FAIL() << "expected a failure";
    } catch (const std::out_of_range &error) {
        EXPECT_STREQ(error.what(), "Figure not supported: MaskFigure");
    }
    EXPECT_THROW(
        (void)factory.defaultFigureAttributes<BoxFigureAttributes>(QStringLiteral("LineFigure")),
        std::logic_error);
}

TEST(DefaultFigureAttributesFactory, ASecondGeneratorForATypeReplacesTheFirst)
{
    DefaultFigureAttributesFactory factory;
    factory.addFigureAttributesGenerator(
        [](const DefaultFigureAttributesFactory &) {
            return FigureAttributesPtr(std::make_shared<const NoFigureAttributes>());
        },
        QStringLiteral("LineFigure"));
    EXPECT_TRUE(
        factory.defaultFigureAttributes(QStringLiteral("LineFigure")).as<NoFigureAttributes>());
}

TEST(FigureAttributes, CopiesAndEqualityCoverEveryField)
{
    const StrokeAttributes stroke{QColor::fromRgba(0xFF112233), ScreenSize{2}};
    EXPECT_EQ(stroke.copyWith(), stroke);
    EXPECT_EQ(stroke.copyWith(std::nullopt, ScreenSize{4}).color, stroke.color);
    EXPECT_NE(stroke.copyWith(std::nullopt, ScreenSize{4}), stroke);

    PolygonFigureAttributes a;
    PolygonFigureAttributes b;
    b.forceHideEdgeDirection = true;
    EXPECT_FALSE(a.equals(b));
    EXPECT_FALSE(a.equals(BoxFigureAttributes()));
    b.forceHideEdgeDirection = false;
    EXPECT_TRUE(a.equals(b));
    EXPECT_EQ(touchFeedbackText(TouchFeedback::pressAnimation), "TouchFeedback.pressAnimation");
    EXPECT_EQ(lidarToolActionStatusText(LidarToolActionStatus::notActivated),
              "LidarToolActionStatus.notActivated");
    EXPECT_EQ(lidarToolActionIconColor(LidarToolActionStatus::unavailable),
              QColor::fromRgba(0xFF9C9FA6));
    EXPECT_EQ(
        universalToolTextConfigurationMap().at(QStringLiteral("PointCloudPolylineFigure")).text,
        "Add polyline");
}

TEST(AnnotationEditorTheme, TheCommonThemeHasTheAccentPurpleEverywhere)
{
    const auto theme = AnnotationEditorTheme::buildCommonAnnotationEditorTheme();
    EXPECT_EQ(theme.defaultFigureAttributesFactory->defaultStrokeAttrs,
              (StrokeAttributes{QColor::fromRgba(0xFFA422E1), ScreenSize{1}}));
    EXPECT_EQ(theme.defaultFigureAttributesFactory->defaultFillAttrs.color,
              colorWithOpacity(0xFFA422E1, 0.2f));
    EXPECT_EQ(theme.movableHandleTheme.handleColor, QColor::fromRgba(0xFF676B73));
    EXPECT_EQ(theme.aimingHandlesTheme.aimColor, QColor::fromRgba(0xFFA422E1));
    EXPECT_EQ(theme.actionButtonsTheme.backgroundColorRegular, QColor::fromRgba(0xFF676B73));
    EXPECT_FALSE(theme.actionButtonsTheme.textButtonTextColor);
    EXPECT_EQ(theme.actionButtonsTheme.disabledBackgroundColor, colorWithOpacity(0xFFB8BABF, 0.7f));
    EXPECT_EQ(theme.actionButtonsTheme.buttonExtent(), 48);
    EXPECT_EQ(theme.touchFeedback, TouchFeedback::pressAnimation);
}

TEST(AnnotationEditorTheme, CopiesKeepWhatTheyAreNotGiven)
{
    const auto common = AnnotationEditorTheme::buildCommonAnnotationEditorTheme();
    const auto white = common.actionButtonsTheme.copyWith(std::nullopt, std::nullopt, std::nullopt,
                                                          std::optional<QColor>(Qt::white));
    EXPECT_EQ(white.textButtonTextColor, QColor(Qt::white));
    EXPECT_EQ(white.copyWith().textButtonTextColor, QColor(Qt::white));
    EXPECT_FALSE(white.copyWith(std::nullopt, std::nullopt, std::nullopt, std::optional<QColor>())
                     .textButtonTextColor);

    const auto ripple = common.copyWith(white, std::nullopt, TouchFeedback::ripple);
    const auto copied = ripple.copyWith(common.actionButtonsTheme);
    EXPECT_EQ(copied.touchFeedback, TouchFeedback::ripple);
    EXPECT_EQ(copied.aimingHandlesTheme, common.aimingHandlesTheme);
    EXPECT_EQ(copied.defaultFigureAttributesFactory, common.defaultFigureAttributesFactory);
    EXPECT_EQ(copied.actionButtonsTheme, common.actionButtonsTheme);
}

} // namespace
} // namespace annotation_editor
