// The lasso figure reaches the lidar canvas as a helper figure of the active tool and is drawn
// in the overlay above the 3D view with its violet line.

#include "annotation_editor/editor/widgets/lidar_editor_canvas_content_view.h"
#include "annotation_editor/tests/editor_test_support.h"
#include "annotation_editor/tests/lidar_screen_test_support.h"
#include "annotation_editor/tools/polygon/polygon_figure_with_mutable_list.h"

#include <QCoreApplication>
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

class LassoCanvasPlainViewer final : public annotation_editor::LidarCanvasViewer
{
public:
    explicit LassoCanvasPlainViewer(QWidget *parent) : m_widget(new QWidget(parent)) {}
    QWidget *widget() override { return m_widget; }
    void setCameraControlEnabled(bool) override {}

private:
    QWidget *m_widget;
};

TEST(LassoFigureOnLidarCanvas, TheToolsLassoIsDrawnInTheHelperOverlay)
{
    using annotation_editor::test::EditorFixture;
    EditorFixture fixture(EditorFixture::Options{{annotation_editor::test::fakeFigure("a")}});
    const auto lasso = annotation_editor::PolygonFigureWithMutableList::createLasso(
        {{20, 20}, {80, 20}, {80, 80}});
    fixture.tool->configureState = [lasso](annotation_editor::test::FakeEditToolState &state) {
        state.helperFigures = {annotation_editor::FigurePtr(lasso)};
    };
    fixture.editor->onFigureActivated(fixture.editor->state().figures[0]);
    fixture.settle();

    annotation_editor::LidarEditorCanvasContentView::Setup setup;
    setup.editor = fixture.editor.get();
    setup.sceneSink = std::make_shared<lidar_screen_test::RecordingSceneSink>();
    setup.viewerFactory = [](const std::vector<annotation_editor::ThreeMeshManager *> &, bool,
                             annotation_editor::LidarCanvasSceneInitialized, QWidget *parent) {
        return std::make_unique<LassoCanvasPlainViewer>(parent);
    };
    annotation_editor::LidarEditorCanvasContentView view(std::move(setup));
    QWidget *overlay = view.helperFiguresOverlay();
    ASSERT_NE(overlay, nullptr);
    view.resize(100, 100);
    view.show();
    QCoreApplication::processEvents();
    ASSERT_EQ(overlay->size(), QSize(100, 100));
    QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    overlay->render(&image);

    const QColor onLine = image.pixelColor(50, 20);
    EXPECT_EQ(onLine.red(), 0xA4);
    EXPECT_EQ(onLine.green(), 0x22);
    EXPECT_EQ(onLine.blue(), 0xE1);
    EXPECT_EQ(image.pixelColor(80, 50).rgba(), onLine.rgba()) << "the second side";
    // Open and unfilled: nothing inside, and no closing side from (80, 80) back to (20, 20).
    EXPECT_EQ(image.pixelColor(65, 35).alpha(), 0);
    EXPECT_EQ(image.pixelColor(50, 50).alpha(), 0);
}

} // namespace
