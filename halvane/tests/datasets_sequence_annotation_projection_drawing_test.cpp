// The 3D object of the edited 2D figure drawn over the camera image in the editing popup: the
// outline's pixels on a small image, the projection visibility action and the active figure.

#include "halvane/datasets/sequences/cubit/camera_calibration_cubit.h"
#include "halvane/datasets/sequences/view/popups/annotation_editing_image_content.h"
#include "halvane/datasets/sequences/view/popups/annotation_editing_popup_frames_coordinator.h"
#include "halvane/datasets/sequences/view/popups/annotation_projection_figures.h"
#include "sequence_view_test_support.h"

#include <annotation_editor/editor/common_editor_cubit.h>
#include <annotation_editor/editor/editor_records.h>
#include <annotation_editor/editor/view/image_annotation_editor.h>
#include <annotation_editor/editor/widgets/lidar_canvas_figure_kinds.h>
#include <annotation_editor/lidar/bloc/lidar_annotation_projection_visibility_editor_action_cubit.h>
#include <annotation_editor/tools/bloc/editor_callbacks_handler.h>
#include <annotation_editor/tools/bloc/tool_cubit_with_callback_handlers.h>
#include <annotation_editor/tools/polygon/polygon_figure.h>
#include <board/models/board_transformation.h>
#include <board/view/board_view.h>
#include <kestrum_common/cuboid/point_cloud_cuboid.h>
#include <kestrum_common/lidar/frame_selection_and_visibility_controller_cubit.h>
#include <kestrum_ui_kit/theme/ui_kit_theme.h>

#include <QCoroTask>
#include <QImage>

#include <gtest/gtest.h>

using namespace halvane::sequences;
using annotation_editor::FigurePtr;

namespace {

const kestrum::common::CameraSensorId kDrawingCamera =
    kestrum::common::StringCodeCameraSensorId{QStringLiteral("front")};
const QColor kDrawingImageColour(90, 120, 150);
constexpr int kDrawingImageWidth = 80;
constexpr int kDrawingImageHeight = 60;

// A pinhole camera at the origin looking along +z: (x, y, z) lands on (40 x / z + 40,
// 40 y / z + 30) of the 80 x 60 image.
kestrum::common::LidarCameraImage drawingCamera()
{
    kestrum::common::LidarCameraImage image;
    image.sensorId = kDrawingCamera;
    image.fx = 40;
    image.fy = 40;
    image.cx = 40;
    image.cy = 30;
    image.imageUrl = QStringLiteral("memory://front/0.png");
    return image;
}

// A cuboid track of the lidar editor: one cuboid at frame 0.
class DrawingCuboidTrackFigure final : public annotation_editor::Figure,
                                       public annotation_editor::LidarCuboidTrackFigureKind
{
public:
    explicit DrawingCuboidTrackFigure(annotation_editor::LidarCuboidTrack track)
        : Figure(QStringLiteral("track")), m_track(std::move(track))
    {}
    [[nodiscard]] const annotation_editor::LidarCuboidTrack &cuboidTrack() const override
    {
        return m_track;
    }

private:
    annotation_editor::LidarCuboidTrack m_track;
};

FigurePtr drawingCuboidTrack(const QUuid &trackingUid)
{
    kestrum::common::pointcloud::PointCloudCuboid::Fields fields;
    fields.trackingUid = trackingUid;
    fields.pz = 10;
    fields.dx = 4;
    fields.dy = 4;
    fields.dz = 2;
    annotation_editor::LidarCuboidTrack track;
    track.frames.push_back(
        {sequence_view_test::frameKeyAt(0), kestrum::common::pointcloud::PointCloudCuboid(fields)});
    return FigurePtr(std::make_shared<DrawingCuboidTrackFigure>(std::move(track)));
}

class DrawingEditState final
    : public annotation_editor::ToolStateOf<DrawingEditState,
                                            annotation_editor::FigureToolCubitState>
{
public:
    explicit DrawingEditState(FigurePtr figure)
        : ToolStateOf(typeid(annotation_editor::PolygonFigure), {}, std::move(figure), {})
    {}
};

// The polygon tool of the item page's editor, reduced to holding the activated figure.
class DrawingPolygonTool final : public annotation_editor::ToolCubitWithCallbackHandlers
{
public:
    DrawingPolygonTool()
        : ToolCubitWithCallbackHandlers(
              annotation_editor::ToolStatePtr(std::make_shared<DrawingEditState>(FigurePtr())))
    {}
    void activate(FigurePtr figure) override
    {
        publish(annotation_editor::ToolStatePtr(std::make_shared<DrawingEditState>(figure)));
    }
    void onDeactivated() override
    {
        publish(annotation_editor::ToolStatePtr(std::make_shared<DrawingEditState>(FigurePtr())));
    }
    [[nodiscard]] bool canAddMoreFigures() const override { return true; }

protected:
    CallbackHandlers createEditorCallbacksHandlers(annotation_editor::EditorCubit &) override
    {
        return {{std::type_index(typeid(DrawingEditState)),
                 std::make_shared<annotation_editor::EditorCallbacksHandler>(
                     annotation_editor::EditorCallbacksHandler::ProcessCoordinates())}};
    }
};

FigurePtr drawingBox(const std::optional<QUuid> &trackingUid)
{
    annotation_editor::PolygonFigureAttributes attributes;
    attributes.stroke = {QColor(Qt::red), annotation_editor::ScreenSize{1}};
    return FigurePtr(std::make_shared<annotation_editor::PolygonFigure>(
        QStringLiteral("box-2d"),
        kestrum::common::Polyline2d::fromVerticesPositionsList(
            true, {{2, 2}, {10, 2}, {10, 10}, {2, 10}}, trackingUid),
        attributes));
}

// The related item's editing content: the image editor on an in-memory image, its editor and
// image reported to the popup. The 3D figures are the lidar editor's one cuboid track.
class DrawingPopupSource final : public AnnotationEditingPopupSource
{
public:
    explicit DrawingPopupSource(const QUuid &trackingUid) : m_track(drawingCuboidTrack(trackingUid))
    {}

    [[nodiscard]] Status status() const override { return Status::loaded; }
    [[nodiscard]] QString errorText() const override { return {}; }
    [[nodiscard]] std::optional<EditingPopupRelatedItem>
    relatedItemForImage(const QString &) const override
    {
        return EditingPopupRelatedItem{QUuid::createUuid(), {}};
    }
    QWidget *createContent(const AnnotationEditingContentRequest &request, QWidget *parent) override
    {
        annotation_editor::ImageAnnotationEditor::Setup setup;
        setup.imageLoad = [](const QString &) -> QCoro::Task<QImage> {
            QImage image(kDrawingImageWidth, kDrawingImageHeight, QImage::Format_RGB32);
            image.fill(kDrawingImageColour);
            co_return image;
        };
        setup.figureTools.push_back(
            {typeid(annotation_editor::PolygonFigure), std::make_unique<DrawingPolygonTool>()});
        annotation_editor::EditorCubitLifecycleCallbacks<annotation_editor::CommonEditorCubit>
            callbacks;
        callbacks.onEditorCubitCreated = [this](annotation_editor::CommonEditorCubit &created) {
            editor = &created;
        };
        setup.lifecycleCallbacks = callbacks;
        content = createAnnotationEditingImageContent(request, std::move(setup), parent);
        return content;
    }
    [[nodiscard]] std::optional<kestrum::common::Polyline2d>
    project3dFigure(const QUuid &trackingUid, const kestrum::common::LidarFrameKey &frame,
                    ProjectionImageSize size,
                    const kestrum::common::LidarCameraImage &image) const override
    {
        Tracked3dFigureSources sources;
        sources.editorFigures = {m_track};
        return projectTracked3dFigure(trackingUid, sources, frame, CameraCalibrationState{}, size,
                                      image);
    }

    QPointer<annotation_editor::CommonEditorCubit> editor;
    QPointer<annotation_editor::ImageAnnotationEditor> content;

private:
    FigurePtr m_track;
};

std::shared_ptr<const kestrum::common::LidarSequence> drawingSequence()
{
    auto frame = kestrum::common::LidarFrame::withKey(sequence_view_test::frameKeyAt(0));
    frame.data.cameraImages.push_back(drawingCamera());
    return std::make_shared<const kestrum::common::LidarSequence>(
        std::vector<kestrum::common::LidarFrame>{frame});
}

// The popup in a light-themed window on frame 0, its editor ready.
struct DrawingPopupFixture
{
    explicit DrawingPopupFixture(const QUuid &trackingUid) : source(trackingUid)
    {
        kestrum::ui_kit::UIKitTheme::install(&window, kestrum::ui_kit::UIKitTheme::getLightTheme());
        frames.onLoadedFramesChanged(drawingSequence(), sequence_view_test::frameKeyAt(0));
        frames.goToFrameWithIndexInSequence(0);
        popup = new AnnotationEditingPopupFramesCoordinator(frames, source, kDrawingCamera,
                                                            std::nullopt, false, {}, &window);
        popup->resize(320, 240);
        window.resize(320, 240);
        window.show();
    }

    bool waitForEditor()
    {
        return testing_support::waitUntil(
            [this] { return source.editor && source.content && source.content->boardView(); },
            5000);
    }
    // The pixel under an image point, read from a grab of the board.
    QColor pixelAt(double x, double y) const
    {
        const QImage grab = source.content->boardView()->grab().toImage();
        const Eigen::Vector4d screen =
            source.content->boardTransformation().toScreenVector({x, y, 0, 1});
        return grab.pixelColor(qRound(screen.x()), qRound(screen.y()));
    }

    QWidget window;
    kestrum::common::FrameSelectionAndVisibilityControllerCubit frames{
        {}, kestrum::common::IndicesInclusiveRange{0, 0}};
    DrawingPopupSource source;
    AnnotationEditingPopupFramesCoordinator *popup = nullptr;
};

bool drawingIsImageColour(const QColor &colour)
{
    return std::abs(colour.red() - kDrawingImageColour.red()) < 8 &&
           std::abs(colour.green() - kDrawingImageColour.green()) < 8 &&
           std::abs(colour.blue() - kDrawingImageColour.blue()) < 8;
}

bool drawingIsOutlineGreen(const QColor &colour)
{
    return colour.green() > 140 && colour.red() < 120 && colour.blue() < 120;
}

TEST(AnnotationProjectionDrawing, TheEditedBoxsCuboidIsOutlinedOnTheImageAndHiddenOnRequest)
{
    const QUuid object = QUuid::createUuid();
    DrawingPopupFixture fixture(object);
    ASSERT_TRUE(fixture.waitForEditor());
    EXPECT_EQ(fixture.source.content->editorActionConfigs().size(), 2u);
    (void)testing_support::waitUntil([] { return false; }, 100);
    // The near face of the cuboid (z = 9) spans 40 +- 80/9 across and 30 +- 80/9 down.
    const double nearHalf = 80.0 / 9;
    EXPECT_TRUE(drawingIsImageColour(fixture.pixelAt(40, 30 - nearHalf)));

    fixture.source.editor->onFigureActivated(drawingBox(object), true);
    ASSERT_TRUE(testing_support::waitUntil(
        [&fixture] { return bool(fixture.popup->projection().projectedFigure()); }, 3000));
    const FigurePtr outline = fixture.popup->projection().projectedFigure();
    ASSERT_TRUE(testing_support::waitUntil(
        [&] { return fixture.source.editor->state().nonEditableFigures.contains(outline); }, 3000));
    (void)testing_support::waitUntil([] { return false; }, 150);

    struct Probe
    {
        const char *name;
        double x;
        double y;
        bool outlined;
    };
    const Probe probes[] = {
        {"near top edge", 40, 30 - nearHalf, true},
        {"near left edge", 40 - nearHalf, 30, true},
        {"near bottom edge", 40, 30 + nearHalf, true},
        {"image centre", 40, 30, false},
        {"image corner", 4, 52, false},
    };
    for (const Probe &probe : probes) {
        SCOPED_TRACE(probe.name);
        const QColor colour = fixture.pixelAt(probe.x, probe.y);
        EXPECT_EQ(drawingIsOutlineGreen(colour), probe.outlined) << colour.name().toStdString();
    }

    auto &visibility = fixture.popup->projectionVisibility();
    (void)visibility.onTriggered();
    ASSERT_TRUE(testing_support::waitUntil(
        [&] { return fixture.source.editor->state().nonEditableFigures.empty(); }, 3000));
    (void)testing_support::waitUntil([] { return false; }, 150);
    EXPECT_TRUE(drawingIsImageColour(fixture.pixelAt(40, 30 - nearHalf)));

    // Shown again: the same outline comes back without being computed again.
    (void)visibility.onTriggered();
    ASSERT_TRUE(testing_support::waitUntil(
        [&] { return fixture.source.editor->state().nonEditableFigures.size() == 1; }, 3000));
    EXPECT_TRUE(fixture.source.editor->state().nonEditableFigures[0] == outline);
    EXPECT_EQ(fixture.source.editor->state().nonEditableFigures[0].get(), outline.get());
}

TEST(AnnotationProjectionDrawing, AFigureWithoutA3dCounterpartRemovesTheOutline)
{
    const QUuid object = QUuid::createUuid();
    DrawingPopupFixture fixture(object);
    ASSERT_TRUE(fixture.waitForEditor());
    fixture.source.editor->onFigureActivated(drawingBox(object), true);
    ASSERT_TRUE(testing_support::waitUntil(
        [&] { return fixture.source.editor->state().nonEditableFigures.size() == 1; }, 3000));

    // Another object: nothing in 3D carries its tracking uid.
    auto other = drawingBox(QUuid::createUuid());
    fixture.source.editor->onFigureActivated(
        FigurePtr(std::make_shared<annotation_editor::PolygonFigure>(
            QStringLiteral("other-box"), other.as<annotation_editor::PolygonFigure>()->polygon(),
            other.as<annotation_editor::PolygonFigure>()->attributes())),
        true);
    ASSERT_TRUE(testing_support::waitUntil(
        [&] { return fixture.source.editor->state().nonEditableFigures.empty(); }, 3000));
    EXPECT_FALSE(fixture.popup->projection().projectedFigure());
}

TEST(AnnotationProjectionFigures, TheOutlineFigureIsAThinFixedLookPolygonWithTheTrackingUid)
{
    const QUuid object = QUuid::createUuid();
    const auto outline =
        kestrum::common::Polyline2d::fromVerticesPositionsList(false, {{0, 0}, {5, 5}});
    const auto figure =
        projectedOutlineFigure(outline, QStringLiteral("ref"), QColor(Qt::blue), object)
            .as<annotation_editor::PolygonFigure>();
    ASSERT_TRUE(figure);
    EXPECT_EQ(figure->uid(), QStringLiteral("ref"));
    EXPECT_EQ(figure->attributes().stroke.strokeWidth.pixels, 2);
    EXPECT_EQ(figure->attributes().stroke.color, QColor(Qt::blue));
    EXPECT_TRUE(figure->attributes().forceHideEdgeDirection);
    EXPECT_TRUE(figure->attributes().ignoresNonSelectedStateCorrections);
    EXPECT_EQ(figure->polygon().trackingUid(), object);
    // Without a colour: the default polygon stroke colour.
    const auto plain =
        projectedOutlineFigure(outline, QStringLiteral("p")).as<annotation_editor::PolygonFigure>();
    EXPECT_EQ(plain->attributes().stroke.color,
              annotation_editor::DefaultFigureAttributesFactory::standardStroke().color);
}

} // namespace
