// The ego path: markers per frame, representations, the heading gizmo's size and the vehicle
// model loaded from the model folder over HTTP (a real server on 127.0.0.1).

#include "annotation_editor/lidar/utils/car_path_mesh_manager.h"
#include "annotation_editor/lidar/utils/ego_model_loader.h"
#include "annotation_editor/lidar/utils/heading_gizmo.h"
#include "kestrum_common/utils/http_client.h"
#include "lidar_scene_manager_test_support.h"
#include "scene/materials/mesh_basic_material.h"
#include "scene/materials/mesh_standard_material.h"
#include "scene/objects/line.h"
#include "scene/objects/mesh.h"
#include "testing/http_test_server.h"
#include "testing/test_helpers.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <numbers>

using namespace annotation_editor;
using namespace lidar_scene_testing;
using testing_support::HttpResponse;
using testing_support::HttpTestServer;

namespace {

const QByteArray kEgoFolderPath = "/lidar/ego/ombrel/moltane-2025/";

// One triangle 2 m long along y, with the material "body".
const QByteArray kEgoTriangleObj = "mtllib kestrum_1024.mtl\n"
                                   "v 0 0 0\nv 1 2 0\nv 0 2 1\n"
                                   "vt 0 0\nvt 1 0\nvt 0 1\n"
                                   "usemtl body\nf 1/1 2/2 3/3\n";

QByteArray egoPng()
{
    QImage image(4, 4, QImage::Format_RGBA8888);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

std::vector<kestrum::common::LidarFrame> egoFrames(int first, int last)
{
    std::vector<kestrum::common::LidarFrame> frames;
    for (int index = first; index <= last; ++index)
        frames.push_back(frameWithSensor(index, {index * 10.0, 0, 1}));
    return frames;
}

class EgoPathTest : public ::testing::Test
{
protected:
    void routeEgoFiles(const QByteArray &obj = kEgoTriangleObj, int objDelayMs = 0)
    {
        server.route("GET", kEgoFolderPath + "kestrum_1024.mtl",
                     HttpResponse::text(200, "newmtl body\nKd 1 0 0\nmap_Kd body.png\n"));
        server.route("GET", kEgoFolderPath + "moltane-2025.mtl",
                     HttpResponse::text(200, "newmtl body\nKd 0 0 1\n"));
        server.route("GET", kEgoFolderPath + "body.png",
                     HttpResponse::text(200, egoPng(), "image/png"));
        auto objResponse = HttpResponse::text(200, obj);
        objResponse.delayMs = objDelayMs;
        server.route("GET", kEgoFolderPath + "moltane-2025.obj", objResponse);
    }
    [[nodiscard]] int requestsFor(const QByteArray &file) const
    {
        int count = 0;
        for (const auto &request : server.requests())
            count += request.path == kEgoFolderPath + file ? 1 : 0;
        return count;
    }
    [[nodiscard]] QUrl folder() const { return server.url(QString::fromLatin1(kEgoFolderPath)); }

    HttpTestServer server;
    kestrum::common::HttpClient client;
};

std::vector<std::shared_ptr<scene::Object3D>> allMarkers(const CarPathMeshManager &manager)
{
    std::vector<std::shared_ptr<scene::Object3D>> markers;
    for (const auto &[key, frameMarkers] : manager.markers())
        markers.insert(markers.end(), frameMarkers.begin(), frameMarkers.end());
    return markers;
}

} // namespace

TEST_F(EgoPathTest, MarkersOfTwoBatchesAreStagedByFrameIndex)
{
    EgoModelLoader loader(client, folder());
    scene::Scene scene;
    CarPathMeshManager manager(frameKeys(0, 9), EgoVisualizationMode::sphere, true, std::nullopt,
                               loader);
    joinScene(manager, scene);
    manager.loadCarPath(egoFrames(0, 4), EgoVehicleModel::kestrum1024);
    manager.loadCarPath(egoFrames(5, 9), EgoVehicleModel::kestrum1024);
    EXPECT_EQ(allMarkers(manager).size(), 10u);
    EXPECT_TRUE(scene.children().empty());

    manager.onFramesVisibilityChanged(visibleOnly(0, 9, {3}));
    ASSERT_EQ(scene.children().size(), 1u);
    const auto &marker = scene.children().front();
    EXPECT_EQ(marker, manager.markers().at(frameKey(3)).front());
    EXPECT_TRUE(marker->position().isApprox(scene::Vec3(30, 0, 1)));

    // Sphere and forward pyramid, the pyramid in the lightened marker colour.
    ASSERT_EQ(marker->children().size(), 2u);
    const auto &pyramid = static_cast<const scene::Mesh &>(*marker->children()[1]);
    EXPECT_TRUE(pyramid.position().isApprox(scene::Vec3(0.4f, 0, 0)));
    EXPECT_TRUE((pyramid.quaternion() * scene::Vec3::UnitY()).isApprox(scene::Vec3::UnitX()));
    const auto &lit = static_cast<const scene::MeshBasicMaterial &>(*pyramid.material).color;
    EXPECT_EQ(std::lround(lit.r * 255), 255);
    EXPECT_EQ(std::lround(lit.g * 255), 190);
    EXPECT_EQ(std::lround(lit.b * 255), 153);
    // No network for spheres.
    EXPECT_EQ(server.requestCount(), 0);
}

TEST_F(EgoPathTest, ModesSwitchEnabledAndRebuildOnlyOnANewRepresentation)
{
    EgoModelLoader loader(client, folder());
    scene::Scene scene;
    CarPathMeshManager manager(frameKeys(0, 1), EgoVisualizationMode::hidden, false,
                               std::vector{frameKey(0)}, loader);
    joinScene(manager, scene);
    EXPECT_FALSE(manager.isEnabled());
    EXPECT_EQ(manager.representation(), CarPathMeshManager::Representation::sphere);
    manager.loadCarPath(egoFrames(0, 1), EgoVehicleModel::kestrum1024);
    EXPECT_TRUE(scene.children().empty());

    manager.setMode(EgoVisualizationMode::heading);
    EXPECT_TRUE(manager.isEnabled());
    ASSERT_EQ(scene.children().size(), 1u);
    const auto gizmoMarker = scene.children().front();
    ASSERT_EQ(gizmoMarker->children().size(), 1u);
    EXPECT_EQ(gizmoMarker->children().front()->kind(), scene::ObjectKind::Line);
    EXPECT_FALSE(gizmoMarker->children().front()->frustumCulled);

    manager.setMode(EgoVisualizationMode::hidden);
    EXPECT_FALSE(manager.isEnabled());
    EXPECT_TRUE(scene.children().empty());
    EXPECT_EQ(manager.representation(), CarPathMeshManager::Representation::heading);

    manager.setMode(EgoVisualizationMode::heading);
    ASSERT_EQ(scene.children().size(), 1u);
    EXPECT_EQ(scene.children().front(), gizmoMarker);
}

TEST(HeadingGizmo, WorldUnitAtTenMetresWithSixtyDegreesOfView)
{
    const float f = 1.0f / std::tan(std::numbers::pi_v<float> / 6);
    scene::Mat4 projection = scene::Mat4::Zero();
    projection(0, 0) = f;
    projection(1, 1) = f;
    projection(2, 2) = -1.002f;
    projection(2, 3) = -0.2002f;
    projection(3, 2) = -1.0f;
    scene::Mat4 modelView = scene::Mat4::Identity();
    modelView(2, 3) = -10.0f;
    EXPECT_NEAR(headingGizmoWorldUnit(projection, modelView), 0.4618802f, 1e-6f);
    // Far away the unit is capped at one metre; behind the camera it collapses.
    modelView(2, 3) = -100.0f;
    EXPECT_FLOAT_EQ(headingGizmoWorldUnit(projection, modelView), 1.0f);
    modelView(2, 3) = 5.0f;
    EXPECT_FLOAT_EQ(headingGizmoWorldUnit(projection, modelView), 0.0f);
}

TEST_F(EgoPathTest, ModelMarkersCloneOneTemplateScaledToFiveMetres)
{
    routeEgoFiles();
    EgoModelLoader loader(client, folder());
    CarPathMeshManager manager(frameKeys(0, 2), EgoVisualizationMode::model, true, std::nullopt,
                               loader);
    manager.loadCarPath(egoFrames(0, 2), EgoVehicleModel::kestrum1024);
    const auto markers = allMarkers(manager);
    ASSERT_TRUE(testing_support::waitUntil([&] {
        return std::all_of(markers.begin(), markers.end(),
                           [](const auto &marker) { return !marker->children().empty(); });
    }));
    EXPECT_EQ(requestsFor("moltane-2025.obj"), 1);
    EXPECT_EQ(requestsFor("kestrum_1024.mtl"), 1);
    EXPECT_EQ(requestsFor("body.png"), 1);

    const auto &clone = *markers.front()->children().front();
    EXPECT_FLOAT_EQ(clone.scale().y(), 2.5f);
    EXPECT_TRUE(clone.position().isApprox(scene::Vec3(0, 0, -2)));
    EXPECT_TRUE((clone.quaternion() * scene::Vec3::UnitX()).isApprox(scene::Vec3::UnitY()));
    const auto &part = static_cast<const scene::Mesh &>(*clone.children().front());
    const auto &otherPart =
        static_cast<const scene::Mesh &>(*markers.back()->children().front()->children().front());
    EXPECT_EQ(part.geometry, otherPart.geometry);
    EXPECT_TRUE(loader.isSharedShape(part.geometry.get()));
    const auto *material = dynamic_cast<const scene::MeshStandardMaterial *>(part.material.get());
    ASSERT_TRUE(material);
    EXPECT_TRUE(material->map);
}

TEST_F(EgoPathTest, MaterialLibrariesAreKeptPerModel)
{
    routeEgoFiles();
    EgoModelLoader loader(client, folder());
    EgoModelLoader::Template first;
    EgoModelLoader::Template second;
    loader.requestTemplate(EgoVehicleModel::kestrum1024, [&](auto object) { first = object; });
    ASSERT_TRUE(testing_support::waitUntil([&] { return first != nullptr; }));
    loader.requestTemplate(EgoVehicleModel::moltane2025, [&](auto object) { second = object; });
    ASSERT_TRUE(testing_support::waitUntil([&] { return second != nullptr; }));
    const auto colorOf = [](const EgoModelLoader::Template &object) {
        const auto &mesh = static_cast<const scene::Mesh &>(*object->children().front());
        return static_cast<const scene::MeshStandardMaterial &>(*mesh.material).color;
    };
    EXPECT_EQ(colorOf(first), (scene::Color{1, 0, 0, 1}));
    EXPECT_EQ(colorOf(second), (scene::Color{0, 0, 1, 1}));
    EXPECT_EQ(requestsFor("moltane-2025.mtl"), 1);
}

TEST_F(EgoPathTest, SlowModelLoadOfAnAbandonedGenerationIsNotAttached)
{
    routeEgoFiles(kEgoTriangleObj, 400);
    EgoModelLoader loader(client, folder());
    CarPathMeshManager manager(frameKeys(0, 1), EgoVisualizationMode::model, true, std::nullopt,
                               loader);
    manager.loadCarPath(egoFrames(0, 1), EgoVehicleModel::kestrum1024);
    const auto abandoned = allMarkers(manager);
    manager.setMode(EgoVisualizationMode::sphere);
    ASSERT_TRUE(testing_support::waitUntil(
        [&] { return loader.hasTemplate(EgoVehicleModel::kestrum1024); }));
    testing_support::processEvents();
    for (const auto &marker : abandoned)
        EXPECT_TRUE(marker->children().empty());
    for (const auto &marker : allMarkers(manager))
        EXPECT_EQ(marker->children().size(), 2u);
}

TEST_F(EgoPathTest, FailedGeometryFetchIsRetriedByTheNextBuild)
{
    std::atomic<int> objRequests = 0;
    server.setHandler([&objRequests](const testing_support::HttpRequest &request) {
        if (request.path.endsWith(".mtl"))
            return HttpResponse::text(200, "newmtl body\nKd 1 1 1\n");
        if (request.path.endsWith("moltane-2025.obj"))
            return ++objRequests == 1 ? HttpResponse::text(500, "down")
                                      : HttpResponse::text(200, kEgoTriangleObj);
        return HttpResponse::text(404, "");
    });
    EgoModelLoader loader(client, folder());
    CarPathMeshManager manager(frameKeys(0, 5), EgoVisualizationMode::model, true, std::nullopt,
                               loader);
    manager.loadCarPath(egoFrames(0, 2), EgoVehicleModel::kestrum1024);
    const auto failed = allMarkers(manager);
    ASSERT_TRUE(testing_support::waitUntil([&] { return objRequests.load() == 1; }));
    testing_support::waitUntil([] { return false; }, 200);
    // The three markers shared the one fetch and stay empty.
    for (const auto &marker : failed)
        EXPECT_TRUE(marker->children().empty());

    manager.loadCarPath(egoFrames(3, 3), EgoVehicleModel::kestrum1024);
    const auto &retried = manager.markers().at(frameKey(3)).front();
    ASSERT_TRUE(testing_support::waitUntil([&] { return !retried->children().empty(); }));
    EXPECT_EQ(objRequests.load(), 2);
}

TEST_F(EgoPathTest, NetworkInputIsBoundedAndConfinedToTheFolder)
{
    // An index outside the data fails the load (the parser names the line), as does a file
    // over the cap; a texture outside the folder is never requested.
    struct Case
    {
        const char *name;
        QByteArray obj;
        QByteArray mtl;
        qint64 maxGeometryBytes;
    };
    const Case cases[] = {
        {"index outside the data", "v 0 0 0\nv 1 1 1\nf 1 2 9\n", "newmtl body\n", 1 << 20},
        {"geometry over the cap", kEgoTriangleObj, "newmtl body\n", 16},
    };
    for (const auto &c : cases) {
        HttpTestServer caseServer;
        caseServer.route("GET", kEgoFolderPath + "kestrum_1024.mtl",
                         HttpResponse::text(200, c.mtl));
        caseServer.route("GET", kEgoFolderPath + "moltane-2025.obj",
                         HttpResponse::text(200, c.obj));
        EgoModelLoader::Limits limits;
        limits.maxGeometryBytes = c.maxGeometryBytes;
        EgoModelLoader loader(client, caseServer.url(QString::fromLatin1(kEgoFolderPath)), limits);
        bool done = false;
        EgoModelLoader::Template result;
        loader.requestTemplate(EgoVehicleModel::kestrum1024, [&](auto object) {
            result = object;
            done = true;
        });
        ASSERT_TRUE(testing_support::waitUntil([&] { return done; })) << c.name;
        EXPECT_FALSE(result) << c.name;
    }

    server.route("GET", kEgoFolderPath + "kestrum_1024.mtl",
                 HttpResponse::text(200, "newmtl body\nmap_Kd ../../secret.png\n"));
    server.route("GET", kEgoFolderPath + "moltane-2025.obj",
                 HttpResponse::text(200, kEgoTriangleObj));
    EgoModelLoader loader(client, folder());
    EgoModelLoader::Template result;
    loader.requestTemplate(EgoVehicleModel::kestrum1024, [&](auto object) { result = object; });
    ASSERT_TRUE(testing_support::waitUntil([&] { return result != nullptr; }));
    for (const auto &request : server.requests())
        EXPECT_FALSE(request.path.contains("secret")) << request.path.constData();
}

TEST(EgoModelLoader, AddressRules)
{
    struct NameCase
    {
        const char *name;
        bool inside;
    };
    const NameCase names[] = {{"body.png", true},      {"textures/body.png", true},
                              {"../body.png", false},  {"a/../../b.png", false},
                              {"/etc/passwd", false},  {"https://elsewhere/x.png", false},
                              {"a\\..\\b.png", false}, {"", false}};
    for (const auto &c : names)
        EXPECT_EQ(EgoModelLoader::isTextureNameInsideFolder(QString::fromUtf8(c.name)), c.inside)
            << c.name;

    struct UrlCase
    {
        const char *url;
        bool allowed;
    };
    const UrlCase urls[] = {
        {"https://media.example/lidar/", true}, {"http://127.0.0.1:8080/lidar/", true},
        {"http://localhost/lidar/", true},      {"http://media.example/lidar/", false},
        {"ftp://127.0.0.1/lidar/", false},      {"file:///tmp/lidar/", false}};
    for (const auto &c : urls)
        EXPECT_EQ(EgoModelLoader::isAllowedModelUrl(QUrl(QString::fromUtf8(c.url))), c.allowed)
            << c.url;
}

TEST_F(EgoPathTest, ModelWithoutExtentAlongYKeepsItsSize)
{
    routeEgoFiles("mtllib kestrum_1024.mtl\nv 0 0 0\nv 1 0 0\nv 0 0 1\nf 1 2 3\n");
    EgoModelLoader loader(client, folder());
    EgoModelLoader::Template result;
    loader.requestTemplate(EgoVehicleModel::kestrum1024, [&](auto object) { result = object; });
    ASSERT_TRUE(testing_support::waitUntil([&] { return result != nullptr; }));
    EXPECT_TRUE(result->scale().isApprox(scene::Vec3::Ones()));
}

TEST_F(EgoPathTest, OversizedTextureIsLeftOutAndTheModelStillLoads)
{
    routeEgoFiles();
    EgoModelLoader::Limits limits;
    limits.maxTextureSide = 2;
    EgoModelLoader loader(client, folder(), limits);
    EgoModelLoader::Template result;
    loader.requestTemplate(EgoVehicleModel::kestrum1024, [&](auto object) { result = object; });
    ASSERT_TRUE(testing_support::waitUntil([&] { return result != nullptr; }));
    const auto &mesh = static_cast<const scene::Mesh &>(*result->children().front());
    EXPECT_FALSE(static_cast<const scene::MeshStandardMaterial &>(*mesh.material).map);
    EXPECT_EQ(requestsFor("body.png"), 1);
}

TEST_F(EgoPathTest, RedirectOutOfTheFolderIsNotFollowed)
{
    server.route("GET", kEgoFolderPath + "kestrum_1024.mtl",
                 HttpResponse::text(200, "newmtl body\n"));
    server.route("GET", kEgoFolderPath + "moltane-2025.obj",
                 HttpResponse::text(302, "").withHeader("Location", "/elsewhere/model.obj"));
    server.route("GET", "/elsewhere/model.obj", HttpResponse::text(200, kEgoTriangleObj));
    EgoModelLoader loader(client, folder());
    bool done = false;
    EgoModelLoader::Template result;
    loader.requestTemplate(EgoVehicleModel::kestrum1024, [&](auto object) {
        result = object;
        done = true;
    });
    ASSERT_TRUE(testing_support::waitUntil([&] { return done; }));
    EXPECT_FALSE(result);
    for (const auto &request : server.requests())
        EXPECT_FALSE(request.path.startsWith("/elsewhere")) << request.path.constData();
}
