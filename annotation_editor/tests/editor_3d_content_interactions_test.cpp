// Touchable 3D content: the interaction subjects, the watcher's layers and the cursor ray.

#include "annotation_editor/editor_3d/interactions/cursor_ray_change_notifier.h"
#include "annotation_editor/editor_3d/interactions/editor_3d_content_interactions_cubit.h"
#include "annotation_editor/editor_3d/interactions/editor_3d_content_interactions_watcher.h"
#include "annotation_editor/editor_3d/raycasting/editor_raycaster.h"
#include "annotation_editor/editor_3d/scene_objects/cuboid_interaction_subject.h"
#include "editor_3d_test_cameras.h"
#include "editor_test_support.h"

#include "scene/core/geometry_builders.h"
#include "scene/materials/mesh_basic_material.h"
#include "scene/objects/mesh.h"

#include "testing/test_helpers.h"

#include <gtest/gtest.h>

using namespace annotation_editor;
using editor_3d_test::TestCamerasProvider;
using kestrum::common::LidarFrameKey;

namespace {

const QPointF kInteractionsCentre(50, 50);
const QPointF kInteractionsBeside(95, 95);

class InteractionsTestHandle final : public HandleOf<InteractionsTestHandle, Handle3d>
{
public:
    using HandleOf::HandleOf;
};

// A cuboid mesh that names its cuboid.
class InteractionsTestCuboid final : public scene::Mesh, public CuboidInteractionSubject
{
public:
    InteractionsTestCuboid(QUuid objectId, float z)
        : scene::Mesh(scene::makeBoxGeometry(1, 1, 1),
                      std::make_shared<scene::MeshBasicMaterial>()),
          m_objectId(objectId)
    {
        setPosition(0, 0, z);
        updateMatrixWorld();
    }
    [[nodiscard]] std::optional<CuboidRaycastInfo>
    cuboidRaycastInfo(const scene::Intersection &) const override
    {
        return CuboidRaycastInfo{LidarFrameKey{QStringLiteral("frame-3"), 3}, m_objectId};
    }

private:
    QUuid m_objectId;
};

std::shared_ptr<scene::Mesh> interactionsBox(float z)
{
    auto mesh = std::make_shared<scene::Mesh>(scene::makeBoxGeometry(1, 1, 1),
                                              std::make_shared<scene::MeshBasicMaterial>());
    mesh->setPosition(0, 0, z);
    mesh->updateMatrixWorld();
    return mesh;
}

class RecordingInteractionsEditor final : public Editor3dInteractionsEditor
{
public:
    bool isClosed() const override { return closed; }
    bool toolListensScreenTap() const override { return toolTakesTaps; }
    bool canSelectCuboid() const override { return true; }
    bool canSelectPolyline() const override { return true; }
    FigurePtr findCuboidFigure(const QUuid &objectId) const override
    {
        return objectId == knownCuboid ? cuboidFigure : FigurePtr();
    }
    std::optional<QString> polylineTrackingUid(const scene::Object3D &object) const override
    {
        const QVariant uid = object.userData.value("trackingUid");
        return uid.isValid() ? std::optional<QString>(uid.toString()) : std::nullopt;
    }
    FigurePtr findPolylineFigure(const QString &trackingUid) const override
    {
        return trackingUid == "line-1" ? polylineFigure : FigurePtr();
    }
    void onActiveFrameChanged(const LidarFrameKey &frameKey) override
    {
        calls << "frame " + frameKey.key;
    }
    void onFigureActivated(const FigurePtr &figure) override
    {
        calls << "activate " + figure->uid();
    }
    void onHandle3dMoveStarts(const HandlePtr &handle, QPointF) override
    {
        calls << "start " + handle->uid();
    }
    void onHandle3dMoved(const HandlePtr &handle, QPointF) override
    {
        calls << "move " + handle->uid();
    }
    void onHandle3dMoveEnded(const HandlePtr &handle) override { calls << "end " + handle->uid(); }
    void onHandle3dTap(const HandlePtr &handle) override { calls << "tap " + handle->uid(); }

    bool closed = false;
    bool toolTakesTaps = false;
    QUuid knownCuboid = QUuid::createUuid();
    FigurePtr cuboidFigure = std::make_shared<annotation_editor::test::FakeFigure>("cuboid-figure");
    FigurePtr polylineFigure =
        std::make_shared<annotation_editor::test::FakeFigure>("polyline-figure");
    QStringList calls;
};

struct InteractionsFixture
{
    TestCamerasProvider cameras;
    EditorRaycaster raycaster;
    Editor3dContentInteractionsCubit cubit;
    std::shared_ptr<RecordingInteractionsEditor> editor =
        std::make_shared<RecordingInteractionsEditor>();
    QStringList selectedFrames;
    std::unique_ptr<Editor3dContentInteractionsWatcher> watcher;

    InteractionsFixture()
    {
        raycaster.setCameraProvider(&cameras);
        Editor3dContentInteractionsWatcherConfig config;
        config.editorRaycaster = &raycaster;
        config.interactionsCubit = &cubit;
        config.editor = editor;
        config.onCuboidFrameSelected = [this](const LidarFrameKey &key) {
            selectedFrames << key.key;
        };
        watcher = std::make_unique<Editor3dContentInteractionsWatcher>(config);
    }

    std::shared_ptr<scene::Mesh> addHandle(const QString &uid, float z)
    {
        auto mesh = interactionsBox(z);
        setHandle3dUserData(*mesh, std::make_shared<InteractionsTestHandle>(uid, false));
        cubit.updateHandlesInteractionSubjects({mesh}, {});
        return mesh;
    }
    std::shared_ptr<InteractionsTestCuboid> addCuboid(float z)
    {
        auto cuboid = std::make_shared<InteractionsTestCuboid>(editor->knownCuboid, z);
        cubit.replaceCuboidsInteractionSubjects({cuboid});
        return cuboid;
    }
    void click(const QPointF &at)
    {
        watcher->pointerPressed(at, Qt::LeftButton);
        watcher->pointerReleased(at);
    }
};

} // namespace

TEST(Editor3dContentInteractionsCubit, EveryReplacementPublishesAFreshList)
{
    Editor3dContentInteractionsCubit cubit;
    const auto box = interactionsBox(0);
    cubit.replaceCuboidsInteractionSubjects({box});
    const auto first = cubit.state();
    cubit.replaceCuboidsInteractionSubjects({box});
    EXPECT_FALSE(cubit.state() == first);
    EXPECT_EQ(*cubit.state().cuboidsInteractionSubjects, *first.cuboidsInteractionSubjects);
    cubit.replacePolylinesInteractionSubjects({box});
    cubit.replacePolyline3dInteractionSubjects({box, box});
    EXPECT_EQ(cubit.state().polyline3dInteractionSubjects->size(), 2u);
}

TEST(Editor3dContentInteractionsCubit, RemovesTheFirstEqualHandleAndSkipsUnknownOnes)
{
    Editor3dContentInteractionsCubit cubit;
    const auto a = interactionsBox(0), b = interactionsBox(1), unknown = interactionsBox(2);
    cubit.updateHandlesInteractionSubjects({a, b, a}, {});
    cubit.updateHandlesInteractionSubjects({unknown}, {a, unknown});
    const InteractionSubjects expected{b, a, unknown};
    EXPECT_EQ(*cubit.state().handlesInteractionSubjects, expected);
}

TEST(Editor3dContentInteractionsWatcher, WithoutConfigurationOrSubjectsEveryPointerPassesThrough)
{
    Editor3dContentInteractionsWatcher unconfigured(std::nullopt);
    EXPECT_TRUE(unconfigured.layers().empty());

    InteractionsFixture fixture;
    EXPECT_EQ(fixture.watcher->layers(),
              (std::vector<Editor3dInteractionLayer>{Editor3dInteractionLayer::polylineTaps,
                                                     Editor3dInteractionLayer::cuboidTaps,
                                                     Editor3dInteractionLayer::handles}));
    EXPECT_FALSE(fixture.watcher->pointerPressed(kInteractionsCentre, Qt::LeftButton));
    EXPECT_FALSE(fixture.watcher->pointerReleased(kInteractionsCentre));

    // Next to a cuboid the pointer still reaches what lies below.
    fixture.addCuboid(0);
    EXPECT_FALSE(fixture.watcher->layerClaimingPointer(kInteractionsBeside));
    EXPECT_EQ(fixture.watcher->layerClaimingPointer(kInteractionsCentre),
              Editor3dInteractionLayer::cuboidTaps);
}

TEST(Editor3dContentInteractionsWatcher, TheHandleLayerTakesAPointerOverAHandleAndACuboid)
{
    InteractionsFixture fixture;
    fixture.addCuboid(0);
    fixture.addHandle("h1", 2);
    EXPECT_EQ(fixture.watcher->layerClaimingPointer(kInteractionsCentre),
              Editor3dInteractionLayer::handles);

    fixture.click(kInteractionsCentre);
    EXPECT_EQ(fixture.editor->calls, (QStringList{"start h1", "end h1", "tap h1"}));
    testing_support::processEvents();
    EXPECT_TRUE(fixture.selectedFrames.isEmpty());

    fixture.editor->calls.clear();
    fixture.watcher->pointerPressed(kInteractionsCentre, Qt::RightButton);
    fixture.watcher->pointerMoved(kInteractionsCentre + QPointF(1, 0)); // within the slop
    fixture.watcher->pointerMoved(kInteractionsCentre + QPointF(10, 0));
    fixture.watcher->pointerReleased(kInteractionsCentre + QPointF(10, 0));
    EXPECT_EQ(fixture.editor->calls, (QStringList{"start h1", "move h1", "end h1"}));
}

TEST(Editor3dContentInteractionsWatcher, ACuboidTapChangesTheFrameThenActivatesTheFigure)
{
    InteractionsFixture fixture;
    fixture.addCuboid(0);
    fixture.click(kInteractionsCentre);
    EXPECT_EQ(fixture.editor->calls, QStringList{"frame frame-3"});
    EXPECT_EQ(fixture.selectedFrames, QStringList{"frame-3"});
    testing_support::processEvents();
    EXPECT_EQ(fixture.editor->calls, (QStringList{"frame frame-3", "activate cuboid-figure"}));

    // An unknown cuboid, or a closed editor, does nothing.
    fixture.editor->calls.clear();
    fixture.editor->knownCuboid = QUuid::createUuid();
    fixture.click(kInteractionsCentre);
    fixture.editor->closed = true;
    fixture.click(kInteractionsCentre);
    testing_support::processEvents();
    EXPECT_TRUE(fixture.editor->calls.isEmpty());
}

TEST(Editor3dContentInteractionsWatcher, AToolThatTakesTapsGetsThemInsteadOfTheFigures)
{
    InteractionsFixture fixture;
    fixture.addCuboid(0);
    fixture.editor->toolTakesTaps = true;
    EXPECT_FALSE(fixture.watcher->pointerPressed(kInteractionsCentre, Qt::LeftButton));
    EXPECT_FALSE(fixture.watcher->pointerReleased(kInteractionsCentre));
    testing_support::processEvents();
    EXPECT_TRUE(fixture.editor->calls.isEmpty());

    // Handles stay touchable.
    fixture.addHandle("h2", 2);
    fixture.click(kInteractionsCentre);
    EXPECT_EQ(fixture.editor->calls, (QStringList{"start h2", "end h2", "tap h2"}));
}

TEST(Editor3dContentInteractionsWatcher, APolylineTapActivatesTheFigureWithTheTrackingId)
{
    InteractionsFixture fixture;
    auto line = interactionsBox(0);
    line->userData.insert("trackingUid", "line-1");
    fixture.cubit.replacePolyline3dInteractionSubjects({line});
    fixture.click(kInteractionsCentre);
    EXPECT_EQ(fixture.editor->calls, QStringList{"activate polyline-figure"});

    fixture.editor->calls.clear();
    line->userData.insert("trackingUid", "line-2");
    fixture.click(kInteractionsCentre);
    EXPECT_TRUE(fixture.editor->calls.isEmpty());
}

TEST(CursorRayChangeNotifier, PinsAndClearsRaiseTheRevision)
{
    CursorRayChangeNotifier notifier;
    int notifications = 0;
    QObject::connect(&notifier, &CursorRayChangeNotifier::changed, [&] { ++notifications; });
    EXPECT_FALSE(notifier.persistCurrentRay());
    EXPECT_EQ(notifier.persistentRaysRevision(), 0);

    TestCamerasProvider cameras;
    notifier.onMouseHoversCamera(*cameras.primary, kInteractionsCentre,
                                 CursorRayChangeNotifier::kViewer3dSource);
    EXPECT_EQ(notifier.raySource(), CursorRayChangeNotifier::kViewer3dSource);
    EXPECT_FALSE(notifier.navigationIntersection());
    EXPECT_TRUE(notifier.persistCurrentRay());
    EXPECT_TRUE(notifier.persistCurrentRay());
    ASSERT_EQ(notifier.persistentRays().size(), 2u);
    EXPECT_TRUE(notifier.persistentRays()[0].origin.isApprox(scene::Vec3(0, 0, 10), 1e-4f));
    notifier.clearAllPersistentRays();
    EXPECT_EQ(notifier.persistentRaysRevision(), 3);
    const int before = notifications;
    notifier.clearAllPersistentRays();
    EXPECT_EQ(notifier.persistentRaysRevision(), 3);
    EXPECT_EQ(notifications, before);

    notifier.removeRay();
    EXPECT_FALSE(notifier.persistCurrentRay());
}

TEST(CursorRayChangeNotifier, RenderConditionsFollowTheSwitches)
{
    TestCamerasProvider cameras;
    struct Case
    {
        const char *name;
        bool hasRay, enabled, onlyIntersectionOnImages, in3d, onImages;
    };
    const Case cases[] = {
        {"no ray", false, true, false, false, false},
        {"feature off", true, false, false, false, false},
        {"defaults", true, true, true, true, false},
        {"rays on images", true, true, false, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CursorRayChangeNotifier notifier;
        if (c.hasRay)
            notifier.onMouseHoversCamera(*cameras.primary, kInteractionsCentre, "camera-1");
        notifier.changeFeatureEnabled(c.enabled);
        notifier.changeShowIntersectionOnlyOnImages(c.onlyIntersectionOnImages);
        EXPECT_EQ(notifier.shouldRenderRayIn3d(), c.in3d);
        EXPECT_EQ(notifier.shouldRenderRayOnImages(), c.onImages);
    }
}
