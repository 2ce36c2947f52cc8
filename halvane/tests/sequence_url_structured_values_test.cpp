// Structured values of the sequence page address: visualization mode, camera viewports and the
// readers of mode, viewports, colour mode, grid columns and layout type.

#include "halvane/datasets/sequence_url/dataset_sequence_param_readers.h"
#include "halvane/datasets/sequence_url/dataset_sequence_structured_param_readers.h"
#include "printed_lines.h"
#include "platform/console/console_print.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace halvane;
using namespace halvane::sequence_param_readers;
using kestrum::common::AnnotationColorMode;
using kestrum::common::IndexCameraSensorId;
using kestrum::common::StringCodeCameraSensorId;
using P = DatasetSequenceQueryParam;
using Name = VisualizationModeName;

namespace {

using halvane_test::PrintedLines;

} // namespace

TEST(VisualizationModeSerializer, ReadsByFirstContainingName)
{
    struct Case
    {
        std::optional<QString> text;
        std::optional<VisualizationModeQueryParamsDefinition> expected;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt},
        {QStringLiteral("label"), VisualizationModeQueryParamsDefinition{Name::label, {}}},
        {QStringLiteral("rain"), VisualizationModeQueryParamsDefinition{Name::rainbow, {}}},
        {QStringLiteral("xyz"), std::nullopt},
        {QString(), VisualizationModeQueryParamsDefinition{Name::imageProjection, {}}},
        {QStringLiteral("intensity||a||b"),
         VisualizationModeQueryParamsDefinition{Name::intensity, QStringLiteral("a")}},
        {QStringLiteral("rainbow||R"),
         VisualizationModeQueryParamsDefinition{Name::rainbow, QStringLiteral("R")}},
        // The first name in order that contains the text wins.
        {QStringLiteral("n"), VisualizationModeQueryParamsDefinition{Name::imageProjection, {}}},
        {QStringLiteral("tens"), VisualizationModeQueryParamsDefinition{Name::intensity, {}}},
        {QStringLiteral("e"), VisualizationModeQueryParamsDefinition{Name::imageProjection, {}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.value_or(QStringLiteral("<none>")).toStdString());
        EXPECT_EQ(VisualizationModeToQueryParamsSerializer::fromQueryParamsString(c.text),
                  c.expected);
    }
}

TEST(VisualizationModeSerializer, WritesRangesOnlyForIntensityAndRainbow)
{
    using S = VisualizationModeToQueryParamsSerializer;
    EXPECT_EQ(S::toQueryParamsString({Name::rainbow, QStringLiteral("R")}), "rainbow||R");
    EXPECT_EQ(S::toQueryParamsString({Name::intensity, QStringLiteral("0|1")}), "intensity||0|1");
    EXPECT_EQ(S::toQueryParamsString({Name::panoptic, QStringLiteral("R")}), "panoptic");
    EXPECT_EQ(S::toQueryParamsString({Name::imageProjection, {}}), "imageProjection");
    const VisualizationModeQueryParamsDefinition rainbow{Name::rainbow, QStringLiteral("R")};
    EXPECT_EQ(S::fromQueryParamsString(S::toQueryParamsString(rainbow)), rainbow);
}

TEST(ImageSpaceViewports, WritesAndReadsEntries)
{
    const CameraViewports viewports{
        {IndexCameraSensorId{2}, QRectF(QPointF(0, 0.25), QPointF(1, 0.75))},
        {StringCodeCameraSensorId{QStringLiteral("front")},
         QRectF(QPointF(0.1, 0.2), QPointF(0.3, 0.4))}};
    const QString text = ImageSpaceViewportsParamsSerializer::toQueryParamString(viewports);
    EXPECT_EQ(text, "Cam2:0.000:0.250:1.000:0.750|front:0.100:0.200:0.300:0.400");
    EXPECT_EQ(ImageSpaceViewportsParamsSerializer::fromQueryParamString(text), viewports);
}

TEST(ImageSpaceViewports, BadEntriesAreDroppedAndPrinted)
{
    PrintedLines printed;
    const auto read = ImageSpaceViewportsParamsSerializer::fromQueryParamString(
        "Cam1:0:0:1:1|nocolon|Cam:0:0:1:1|Camx:0:0:1:1|side:0:0:1|Cam1:0:0:0.5:0.5");
    ASSERT_EQ(read.size(), 1);
    EXPECT_EQ(read[0].first, kestrum::common::CameraSensorId(IndexCameraSensorId{1}));
    EXPECT_EQ(read[0].second, QRectF(QPointF(0, 0), QPointF(0.5, 0.5))); // later entry wins
    for (const char *bad : {"nocolon", "Cam:0:0:1:1", "Camx:0:0:1:1", "side:0:0:1"}) {
        SCOPED_TRACE(bad);
        EXPECT_TRUE(printed.contains(QStringLiteral("Was not able to parse camera rect info: ") +
                                     QLatin1String(bad)));
    }
    // A code that begins with "Cam" is read back as an index camera, and fails.
    const CameraViewports coded{
        {StringCodeCameraSensorId{QStringLiteral("Camera")}, QRectF(0, 0, 1, 1)}};
    EXPECT_TRUE(ImageSpaceViewportsParamsSerializer::fromQueryParamString(
                    ImageSpaceViewportsParamsSerializer::toQueryParamString(coded))
                    .isEmpty());
}

TEST(SequenceParamReaders, StructuredValues)
{
    const DatasetSequenceQueryParams params{{P::mode, "rainbow||R"},
                                            {P::canvasViewport, "Cam0:0:0:1:1"},
                                            {P::annotationsColorMode, "occlusion"},
                                            {P::cgColumnVisibility, "projections,cameraViews"},
                                            {P::layoutType, "cuboidsGrid"}};
    EXPECT_EQ(parseVisualizationModeFromQueryParams(params),
              (VisualizationModeQueryParamsDefinition{Name::rainbow, QStringLiteral("R")}));
    ASSERT_TRUE(parseCanvasViewportFromQueryParams(params));
    EXPECT_EQ(parseCanvasViewportFromQueryParams(params)->size(), 1);
    EXPECT_EQ(parseAnnotationsColorModeFromQueryParams(params), AnnotationColorMode::occlusion);
    EXPECT_EQ(parseCuboidGridColumnVisibilityFromQueryParams(params),
              (std::set<CuboidGridViewColumn>{CuboidGridViewColumn::cameraViews,
                                              CuboidGridViewColumn::projections}));
    EXPECT_EQ(parseEditorLayoutTypeFromQueryParams(params), EditorLayoutType::cuboidsGrid);

    const DatasetSequenceQueryParams empty;
    EXPECT_EQ(parseVisualizationModeFromQueryParams(empty), std::nullopt);
    EXPECT_EQ(parseCanvasViewportFromQueryParams(empty), std::nullopt);
    EXPECT_EQ(parseAnnotationsColorModeFromQueryParams(empty), AnnotationColorMode::trackingUid);
    EXPECT_EQ(parseCuboidGridColumnVisibilityFromQueryParams(empty), std::nullopt);
    EXPECT_EQ(parseEditorLayoutTypeFromQueryParams(empty), std::nullopt);
    EXPECT_EQ(parseAnnotationsColorModeFromQueryParams({{P::annotationsColorMode, "Occlusion"}}),
              AnnotationColorMode::trackingUid);
}

TEST(SequenceParamReaders, UnknownColumnOrLayoutTypeFailsThroughTheWrapper)
{
    PrintedLines printed;
    const std::optional<DatasetSequenceQueryParams> columns =
        DatasetSequenceQueryParams{{P::cgColumnVisibility, "projections,foo"}};
    const std::function<std::optional<std::optional<std::set<CuboidGridViewColumn>>>(
        const DatasetSequenceQueryParams &)>
        columnReader = [](const DatasetSequenceQueryParams &p) {
            return std::optional(parseCuboidGridColumnVisibilityFromQueryParams(p));
        };
    EXPECT_EQ(parseQueryParam<std::optional<std::set<CuboidGridViewColumn>>>(columns, columnReader,
                                                                             std::nullopt),
              std::nullopt);
    EXPECT_TRUE(printed.contains("Failed to parse query params: "));
    EXPECT_THROW((void)parseEditorLayoutTypeFromQueryParams({{P::layoutType, "grid"}}),
                 std::invalid_argument);
}
