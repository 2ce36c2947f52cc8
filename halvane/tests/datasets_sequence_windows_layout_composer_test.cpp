// The sequence viewer's first window layout: the default arrangement of cameras, 3D view and
// objects grid, layouts from the page address, and their reading back through the layout text.

#include "halvane/datasets/sequences/utils/sequence_windows_layout_composer.h"

#include "kestrum_common/multi_windows/multi_window_layout_controller.h"
#include "platform/console/console_print.h"

#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using halvane::sequences::SequenceWindowsLayoutComposer;
using halvane::sequences::SequenceWindowsLayoutInputs;
using kestrum::common::CameraSensorId;
using kestrum::common::IndexCameraSensorId;
using kestrum::common::LidarCameraImage;
using kestrum::common::MultiWindowElementOrientation;
using kestrum::common::MultiWindowTreeNode;
using kestrum::common::SequenceViewerMultiWindowLayoutContentType;
using kestrum::common::SequenceWindowsLayoutDefinition;
using kestrum::common::StringCodeCameraSensorId;
using kestrum::common::WindowsLayoutParamSerializer;
using ComposerTestWindow =
    kestrum::common::MultiWindowLayoutDefinitionWindow<SequenceViewerMultiWindowLayoutContentType>;
using ComposerTestContainer = kestrum::common::MultiWindowLayoutDefinitionContainer<
    SequenceViewerMultiWindowLayoutContentType>;

// "c:1000[r:500[0:500 lidarSceneNode:500] cuboidGrid:500~]": containers by orientation, windows
// by element id, each with its permille; "~" marks a minimized window.
QString describeComposedTree(const MultiWindowTreeNode &node)
{
    const auto &definition = node.definition();
    const QString permille = QString::number(definition.size().permille);
    if (node.isContentNode())
        return kestrum::common::multiWindowElementIdText(definition.elementId()) + ':' + permille +
               (definition.minimized() ? QStringLiteral("~") : QString());
    QStringList children;
    for (std::size_t i = 0; i < node.childCount(); ++i)
        children << describeComposedTree(*node.child(i));
    const QChar orientation =
        definition.orientation() == MultiWindowElementOrientation::vertical ? 'c' : 'r';
    return QString(orientation) + ':' + permille + '[' + children.join(' ') + ']';
}

LidarCameraImage composerCamera(CameraSensorId sensorId)
{
    LidarCameraImage image;
    image.sensorId = std::move(sensorId);
    return image;
}

std::vector<LidarCameraImage> indexCameras(int count)
{
    std::vector<LidarCameraImage> cameras;
    for (int i = 0; i < count; ++i)
        cameras.push_back(composerCamera(IndexCameraSensorId{i}));
    return cameras;
}

SequenceWindowsLayoutInputs composerInputs(std::vector<LidarCameraImage> cameras, bool has3d,
                                           bool gridAllowed)
{
    SequenceWindowsLayoutInputs inputs;
    inputs.cameras = std::move(cameras);
    inputs.has3dData = has3d;
    inputs.objectsGridAllowed = gridAllowed;
    inputs.cameraContent = [](const CameraSensorId &) { return new QWidget; };
    inputs.lidarContent = [] { return new QWidget; };
    inputs.objectsGridContent = [] { return new QWidget; };
    return inputs;
}

SequenceWindowsLayoutDefinition
composerWindowDefinition(SequenceViewerMultiWindowLayoutContentType type, double rate,
                         bool expanded = false)
{
    return {ComposerTestWindow{rate, std::move(type), expanded, false}};
}

SequenceWindowsLayoutDefinition
composerRowDefinition(std::vector<SequenceWindowsLayoutDefinition> children)
{
    return {
        ComposerTestContainer{1.0, std::move(children), MultiWindowElementOrientation::horizontal}};
}

const SequenceViewerMultiWindowLayoutContentType kComposer3d =
    kestrum::common::SequenceViewerMultiWindowLayoutContentType3dViewer{};
const SequenceViewerMultiWindowLayoutContentType kComposerGrid =
    kestrum::common::SequenceViewerMultiWindowLayoutContentTypeObjectsGrid{};

SequenceViewerMultiWindowLayoutContentType composerCameraType(CameraSensorId sensorId)
{
    return kestrum::common::SequenceViewerMultiWindowLayoutContentTypeCameraImage{
        std::move(sensorId)};
}

TEST(SequenceWindowsLayoutComposer, DefaultArrangementByCameraCount)
{
    struct Case
    {
        const char *name;
        std::vector<LidarCameraImage> cameras;
        bool has3d;
        bool gridAllowed;
        std::optional<std::vector<QString>> sensorsToShow;
        const char *tree;
    };
    std::vector<LidarCameraImage> mixed = indexCameras(1);
    mixed.push_back(composerCamera(StringCodeCameraSensorId{"3D_b"}));
    mixed.push_back(composerCamera(StringCodeCameraSensorId{"3D_a"}));
    const Case cases[] = {
        {"no cameras",
         {},
         true,
         true,
         std::nullopt,
         "c:1000[r:500[lidarSceneNode:1000] cuboidGrid:500]"},
        {"one camera", indexCameras(1), true, false, std::nullopt,
         "c:1000[r:1000[c:500[r:1000[0:1000]] lidarSceneNode:500]]"},
        {"two cameras", indexCameras(2), true, false, std::nullopt,
         "c:1000[r:1000[c:600[0:500 1:500] lidarSceneNode:400]]"},
        {"three cameras", indexCameras(3), true, false, std::nullopt,
         "c:1000[r:1000[c:400[r:500[0:1000] r:500[1:500 2:500]] lidarSceneNode:600]]"},
        {"four cameras", indexCameras(4), true, false, std::nullopt,
         "c:1000[r:1000[c:400[r:500[0:500 1:500] r:500[2:500 3:500]] lidarSceneNode:600]]"},
        {"five cameras without 3D data", indexCameras(5), false, false, std::nullopt,
         "c:1000[r:1000[c:1000[r:333[0:1000] r:333[1:500 2:500] r:333[3:500 4:500]]]]"},
        {"3D-named cameras beside the block", mixed, true, false, std::nullopt,
         "c:1000[r:1000[c:370[r:1000[0:1000]] 3D_a:92 3D_b:92 lidarSceneNode:444]]"},
        {"sensors to show without 4D", indexCameras(1), true, false,
         std::vector<QString>{QStringLiteral("Camera 0")},
         "c:1000[r:1000[c:1000[r:1000[0:1000]]]]"},
        {"sensors to show with 4D", indexCameras(1), true, false,
         std::vector<QString>{QStringLiteral("4D")},
         "c:1000[r:1000[c:500[r:1000[0:1000]] lidarSceneNode:500]]"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto inputs = composerInputs(c.cameras, c.has3d, c.gridAllowed);
        inputs.sensorsToShow = c.sensorsToShow;
        const auto composed = SequenceWindowsLayoutComposer::buildMultiWindowLayout(inputs);
        EXPECT_EQ(describeComposedTree(*composed.root), QString::fromLatin1(c.tree));
        EXPECT_EQ(composed.expandedNode, nullptr);
    }
}

TEST(SequenceWindowsLayoutComposer, MinimizedGridStartsInTheTray)
{
    auto inputs = composerInputs(indexCameras(2), true, true);
    inputs.objectsGridMinimized = true;
    const auto composed = SequenceWindowsLayoutComposer::buildMultiWindowLayout(inputs);
    EXPECT_EQ(describeComposedTree(*composed.root),
              "c:1000[r:500[c:600[0:500 1:500] lidarSceneNode:400] cuboidGrid:500~]");
    kestrum::common::MultiWindowLayoutControllerCubit controller(composed.root);
    ASSERT_EQ(controller.state().tray.size(), 1u);
}

TEST(SequenceWindowsLayoutComposer, DefinitionsResolveAgainstTheFrame)
{
    struct Case
    {
        const char *name;
        SequenceWindowsLayoutDefinition definition;
        bool gridAllowed;
        const char *tree;
    };
    const Case cases[] = {
        {"grid appended minimized",
         composerRowDefinition(
             {composerWindowDefinition(composerCameraType(IndexCameraSensorId{0}), 0.5),
              composerWindowDefinition(kComposer3d, 0.5)}),
         true, "r:1000[0:333 lidarSceneNode:333 cuboidGrid:333~]"},
        {"grid dropped when not allowed",
         composerRowDefinition({composerWindowDefinition(kComposer3d, 0.5),
                                composerWindowDefinition(kComposerGrid, 0.5)}),
         false, "r:1000[lidarSceneNode:1000]"},
        {"absent camera kept as placeholder",
         composerRowDefinition(
             {composerWindowDefinition(composerCameraType(IndexCameraSensorId{9}), 0.5),
              composerWindowDefinition(kComposer3d, 0.5)}),
         false, "r:1000[9:500 lidarSceneNode:500]"},
        {"zero rates share equally",
         composerRowDefinition(
             {composerWindowDefinition(kComposer3d, 0.0),
              composerWindowDefinition(composerCameraType(IndexCameraSensorId{0}), 0.0)}),
         false, "r:1000[lidarSceneNode:500 0:500]"},
        {"lone window wrapped before the grid is added", composerWindowDefinition(kComposer3d, 1.0),
         true, "c:1000[lidarSceneNode:666 cuboidGrid:333~]"},
        {"lone grid without grid falls back to the default layout",
         composerWindowDefinition(kComposerGrid, 1.0), false,
         "c:1000[r:1000[c:500[r:1000[0:1000]] lidarSceneNode:500]]"},
    };
    QStringList printed;
    const auto previous =
        platform::setConsoleSink([&printed](const QString &line) { printed << line; });
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto inputs = composerInputs(indexCameras(1), true, c.gridAllowed);
        inputs.layoutDefinition = c.definition;
        const auto composed = SequenceWindowsLayoutComposer::buildMultiWindowLayout(inputs);
        EXPECT_EQ(describeComposedTree(*composed.root), QString::fromLatin1(c.tree));
    }
    platform::setConsoleSink(previous);
    EXPECT_TRUE(printed.join('\n').contains(QStringLiteral("Layout was not resolved")));
}

TEST(SequenceWindowsLayoutComposer, FirstExpandedWindowIsShownFullScreen)
{
    auto inputs = composerInputs(indexCameras(2), true, false);
    inputs.layoutDefinition = composerRowDefinition(
        {composerWindowDefinition(composerCameraType(IndexCameraSensorId{1}), 0.5, true),
         composerWindowDefinition(kComposer3d, 0.5, true)});
    const auto composed = SequenceWindowsLayoutComposer::buildMultiWindowLayout(inputs);
    ASSERT_NE(composed.expandedNode, nullptr);
    EXPECT_EQ(composed.expandedNode->definition().elementId(),
              kestrum::common::MultiWindowElementId(CameraSensorId(IndexCameraSensorId{1})));
}

TEST(SequenceWindowsLayoutComposer, ComposedLayoutReadsBackThroughTheLayoutText)
{
    const auto inputs = composerInputs(indexCameras(2), true, true);
    const auto composed = SequenceWindowsLayoutComposer::buildMultiWindowLayout(inputs);
    kestrum::common::MultiWindowLayoutControllerCubit controller(composed.root);
    const auto text = WindowsLayoutParamSerializer::toParamString(controller.state());
    ASSERT_TRUE(text);
    const auto definition = WindowsLayoutParamSerializer::fromParamStringFailSafe(*text);
    ASSERT_TRUE(definition) << text->toStdString();

    auto again = inputs;
    again.layoutDefinition = definition;
    const auto recomposed = SequenceWindowsLayoutComposer::buildMultiWindowLayout(again);
    EXPECT_EQ(describeComposedTree(*recomposed.root), describeComposedTree(*composed.root));
    kestrum::common::MultiWindowLayoutControllerCubit recomposedController(recomposed.root);
    EXPECT_EQ(WindowsLayoutParamSerializer::toParamString(recomposedController.state()), text);
}

} // namespace
