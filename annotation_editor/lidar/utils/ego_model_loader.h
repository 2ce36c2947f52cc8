#pragma once

#include "annotation_editor/lidar/utils/ego_vehicle_model.h"

#include "scene/loaders/mtl_library.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace kestrum::common {
class HttpClient;
} // namespace kestrum::common

namespace scene {
class BufferGeometry;
class Object3D;
class Texture;
} // namespace scene

namespace annotation_editor {

// Loads the ego vehicle's template object once per model from the ego model folder (the
// geometry "moltane-2025.obj", the model's material library and the textures it names) and
// shares it with every manager that draws the vehicle. One loader lives as long as the page
// stack that uses it (normally the process).
//
// The files are outside input: the folder must be HTTPS (plain HTTP only on the loopback
// host), textures are taken only from inside the folder, every download is capped, and a
// model without extent along y keeps its size. A failed load is not kept, so the next request
// tries again; material libraries are kept per model, and only when they were read.
class EgoModelLoader final
{
public:
    using Template = std::shared_ptr<scene::Object3D>;
    using TemplateCallback = std::function<void(Template)>;

    struct Limits
    {
        qint64 maxGeometryBytes = 64LL * 1024 * 1024;
        qint64 maxMaterialLibraryBytes = 1LL * 1024 * 1024;
        qint64 maxTextureBytes = 32LL * 1024 * 1024;
        int maxTextureSide = 8192;
    };

    static constexpr float kModelLength = 5.0f;

    // The client must outlive the loader. A folder that is neither HTTPS nor HTTP on the
    // loopback host makes every load fail.
    EgoModelLoader(kestrum::common::HttpClient &client, QUrl folder, Limits limits);
    EgoModelLoader(kestrum::common::HttpClient &client, QUrl folder);
    ~EgoModelLoader();
    EgoModelLoader(const EgoModelLoader &) = delete;
    EgoModelLoader &operator=(const EgoModelLoader &) = delete;

    // Calls back with the model's template (null when it could not be loaded), at once when it
    // is loaded, else when the load that is running or now starts ends. Requests for a model
    // whose load is running share it.
    void requestTemplate(EgoVehicleModel model, TemplateCallback callback);
    // Whether the shape belongs to a loaded template (clones share such shapes).
    [[nodiscard]] bool isSharedShape(const scene::BufferGeometry *shape) const;
    [[nodiscard]] bool hasTemplate(EgoVehicleModel model) const;

    // Whether a texture name of a material library stays inside the folder: relative, without
    // a scheme, a leading slash, backslashes or ".." segments.
    [[nodiscard]] static bool isTextureNameInsideFolder(const QString &name);
    // HTTPS, or HTTP on 127.0.0.1, ::1 or localhost.
    [[nodiscard]] static bool isAllowedModelUrl(const QUrl &url);

private:
    struct Load;
    using FetchCallback = std::function<void(std::optional<QByteArray>, QString error)>;

    void startLoad(EgoVehicleModel model);
    void withMaterialLibrary(EgoVehicleModel model,
                             std::function<void(const scene::MtlLibrary &)> next);
    void fetchTextures(const std::shared_ptr<Load> &load, std::vector<QString> names,
                       std::function<void()> next);
    void fetchGeometry(const std::shared_ptr<Load> &load);
    void finishLoad(EgoVehicleModel model, Template object, const QString &error);
    void fetch(const QString &fileName, qint64 maxBytes, FetchCallback callback);

    kestrum::common::HttpClient &m_client;
    QUrl m_folder;
    Limits m_limits;
    std::map<EgoVehicleModel, Template> m_templates;
    std::map<EgoVehicleModel, std::vector<TemplateCallback>> m_waiting;
    std::map<EgoVehicleModel, scene::MtlLibrary> m_materialLibraries;
    std::set<const scene::BufferGeometry *> m_sharedShapes;
    std::shared_ptr<bool> m_alive;
};

} // namespace annotation_editor
