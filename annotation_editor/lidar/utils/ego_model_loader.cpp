#include "annotation_editor/lidar/utils/ego_model_loader.h"

#include "kestrum_common/utils/http_client.h"
#include "scene/core/buffer_geometry.h"
#include "scene/core/object3d.h"
#include "scene/core/texture.h"
#include "scene/loaders/obj_model.h"
#include "scene/math/box3.h"
#include "scene/objects/mesh.h"

#include <QBuffer>
#include <QDebug>
#include <QHash>
#include <QHostAddress>
#include <QImage>
#include <QImageReader>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <cmath>
#include <numbers>

namespace annotation_editor {

namespace {

const QString kEgoGeometryFileName = QStringLiteral("moltane-2025.obj");

// The world box of the object's meshes (positions under their world matrices).
scene::Box3 egoModelBounds(scene::Object3D &object)
{
    object.updateMatrixWorld();
    scene::Box3 box;
    object.traverse([&box](scene::Object3D &node) {
        auto *mesh = dynamic_cast<scene::Mesh *>(&node);
        if (!mesh || !mesh->geometry || !mesh->geometry->attribute("position"))
            return;
        const auto *positions = mesh->geometry->attribute("position");
        for (std::size_t i = 0; i < positions->count(); ++i)
            box.expandByPoint(scene::transformPoint(mesh->matrixWorld(), positions->vec3(i)));
    });
    return box;
}

} // namespace

struct EgoModelLoader::Load
{
    EgoVehicleModel model;
    scene::MtlLibrary library;
    QHash<QString, std::shared_ptr<scene::Texture>> textures;
};

EgoModelLoader::EgoModelLoader(kestrum::common::HttpClient &client, QUrl folder, Limits limits)
    : m_client(client), m_folder(std::move(folder)), m_limits(limits),
      m_alive(std::make_shared<bool>(true))
{
    if (!m_folder.path().endsWith(QLatin1Char('/')))
        m_folder.setPath(m_folder.path() + QLatin1Char('/'));
}

EgoModelLoader::EgoModelLoader(kestrum::common::HttpClient &client, QUrl folder)
    : EgoModelLoader(client, std::move(folder), Limits{})
{}

EgoModelLoader::~EgoModelLoader() = default;

bool EgoModelLoader::isTextureNameInsideFolder(const QString &name)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name.contains(QLatin1Char(':')) || name.contains(QLatin1Char('?')) ||
        name.contains(QLatin1Char('#')))
        return false;
    const auto segments = name.split(QLatin1Char('/'));
    for (const auto &segment : segments) {
        if (segment == QLatin1String("..") || segment == QLatin1String(".") || segment.isEmpty())
            return false;
    }
    return true;
}

bool EgoModelLoader::isAllowedModelUrl(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    if (url.scheme() == QLatin1String("https"))
        return true;
    if (url.scheme() != QLatin1String("http"))
        return false;
    if (url.host() == QLatin1String("localhost"))
        return true;
    return QHostAddress(url.host()).isLoopback();
}

bool EgoModelLoader::isSharedShape(const scene::BufferGeometry *shape) const
{
    return m_sharedShapes.contains(shape);
}

bool EgoModelLoader::hasTemplate(EgoVehicleModel model) const
{
    return m_templates.contains(model);
}

void EgoModelLoader::requestTemplate(EgoVehicleModel model, TemplateCallback callback)
{
    if (const auto found = m_templates.find(model); found != m_templates.end()) {
        callback(found->second);
        return;
    }
    auto &waiting = m_waiting[model];
    waiting.push_back(std::move(callback));
    if (waiting.size() == 1)
        startLoad(model);
}

void EgoModelLoader::startLoad(EgoVehicleModel model)
{
    if (!isAllowedModelUrl(m_folder)) {
        finishLoad(model, nullptr,
                   QStringLiteral("the ego model folder is not an HTTPS address: %1")
                       .arg(m_folder.toDisplayString()));
        return;
    }
    auto load = std::make_shared<Load>();
    load->model = model;
    withMaterialLibrary(model, [this, load](const scene::MtlLibrary &library) {
        load->library = library;
        std::vector<QString> names;
        for (auto it = library.materials.cbegin(); it != library.materials.cend(); ++it) {
            const QString &name = it->diffuseMap;
            if (!name.isEmpty() && std::find(names.begin(), names.end(), name) == names.end())
                names.push_back(name);
        }
        fetchTextures(load, std::move(names), [this, load] { fetchGeometry(load); });
    });
}

void EgoModelLoader::withMaterialLibrary(EgoVehicleModel model,
                                         std::function<void(const scene::MtlLibrary &)> next)
{
    if (const auto found = m_materialLibraries.find(model); found != m_materialLibraries.end()) {
        next(found->second);
        return;
    }
    fetch(egoMaterialLibraryFileName(model), m_limits.maxMaterialLibraryBytes,
          [this, model, next = std::move(next)](std::optional<QByteArray> bytes, QString error) {
              scene::MtlLibrary library;
              if (bytes) {
                  QString parseError;
                  library = scene::MtlLibrary::parse(*bytes, &parseError);
                  if (parseError.isEmpty())
                      m_materialLibraries[model] = library;
                  else
                      error = parseError;
              }
              if (!error.isEmpty())
                  qWarning().noquote()
                      << QStringLiteral("CarPathMeshManager: material library of %1 not read: %2")
                             .arg(toString(model), error);
              next(library);
          });
}

void EgoModelLoader::fetchTextures(const std::shared_ptr<Load> &load, std::vector<QString> names,
                                   std::function<void()> next)
{
    if (names.empty()) {
        next();
        return;
    }
    const QString name = names.back();
    names.pop_back();
    auto continueWithRest = [this, load, names = std::move(names),
                             next = std::move(next)]() mutable {
        fetchTextures(load, std::move(names), std::move(next));
    };
    if (!isTextureNameInsideFolder(name)) {
        qWarning().noquote()
            << QStringLiteral("CarPathMeshManager: texture outside the model folder refused: %1")
                   .arg(name);
        continueWithRest();
        return;
    }
    fetch(name, m_limits.maxTextureBytes,
          [this, load, name, continueWithRest = std::move(continueWithRest)](
              std::optional<QByteArray> bytes, const QString &error) mutable {
              // The size is read from the header first, so an oversized image is never
              // decoded.
              QImage image;
              QString refusal = error;
              if (bytes) {
                  QBuffer buffer(&*bytes);
                  buffer.open(QIODevice::ReadOnly);
                  QImageReader reader(&buffer);
                  const QSize size = reader.size();
                  if (!size.isValid() || size.width() > m_limits.maxTextureSide ||
                      size.height() > m_limits.maxTextureSide)
                      refusal = QStringLiteral("image size %1 x %2 not accepted")
                                    .arg(size.width())
                                    .arg(size.height());
                  else
                      image = reader.read();
              }
              if (image.isNull()) {
                  qWarning().noquote()
                      << QStringLiteral("CarPathMeshManager: texture %1 not loaded: %2")
                             .arg(name,
                                  error.isEmpty() ? QStringLiteral("not a usable image") : error);
              } else {
                  load->textures.insert(name, scene::Texture::fromImage(image));
              }
              continueWithRest();
          });
}

void EgoModelLoader::fetchGeometry(const std::shared_ptr<Load> &load)
{
    fetch(kEgoGeometryFileName, m_limits.maxGeometryBytes,
          [this, load](std::optional<QByteArray> bytes, const QString &error) {
              if (!bytes) {
                  finishLoad(load->model, nullptr, error);
                  return;
              }
              QString parseError;
              const auto model = scene::ObjModel::parse(*bytes, &parseError);
              if (!model) {
                  finishLoad(load->model, nullptr, parseError);
                  return;
              }
              std::shared_ptr<scene::Object3D> object =
                  model->toObject(load->library, [load](const QString &name) {
                      return load->textures.value(name);
                  });
              if (!object) {
                  qWarning().noquote()
                      << "CarPathMeshManager: OBJ loader returned null for EGO model";
                  finishLoad(load->model, nullptr, {});
                  return;
              }
              const scene::Box3 bounds = egoModelBounds(*object);
              const float extentY = bounds.isEmpty() ? 0.0f : bounds.max.y() - bounds.min.y();
              if (std::isfinite(extentY) && extentY > 1e-6f) {
                  object->setScale(kModelLength / extentY);
              } else {
                  qWarning().noquote()
                      << QStringLiteral("CarPathMeshManager: EGO model of %1 has no extent "
                                        "along y; kept at its own size")
                             .arg(toString(load->model));
              }
              object->setPosition(object->position() + scene::Vec3(0, 0, -2));
              object->traverse([this](scene::Object3D &node) {
                  if (auto *mesh = dynamic_cast<scene::Mesh *>(&node); mesh && mesh->geometry)
                      m_sharedShapes.insert(mesh->geometry.get());
              });
              object->setQuaternion(scene::Quat(
                  Eigen::AngleAxisf(std::numbers::pi_v<float> / 2, scene::Vec3::UnitZ())));
              qInfo().noquote() << QStringLiteral(
                                       "CarPathMeshManager: EGO model loaded successfully for %1")
                                       .arg(toString(load->model));
              finishLoad(load->model, object, {});
          });
}

void EgoModelLoader::finishLoad(EgoVehicleModel model, Template object, const QString &error)
{
    if (object) {
        m_templates[model] = object;
    } else {
        qWarning().noquote() << QStringLiteral(
                                    "CarPathMeshManager: EGO model returned null for %1%2")
                                    .arg(toString(model), error.isEmpty()
                                                              ? QString()
                                                              : QStringLiteral(": ") + error);
    }
    auto waiting = std::move(m_waiting[model]);
    m_waiting.erase(model);
    for (auto &callback : waiting)
        callback(object);
}

void EgoModelLoader::fetch(const QString &fileName, qint64 maxBytes, FetchCallback callback)
{
    const QUrl url = m_folder.resolved(QUrl(fileName));
    if (!isAllowedModelUrl(url) || !url.toString().startsWith(m_folder.toString())) {
        callback(std::nullopt,
                 QStringLiteral("address outside the model folder: %1").arg(fileName));
        return;
    }
    QNetworkReply *reply = nullptr;
    try {
        // A redirect could lead out of the folder: none is followed.
        QNetworkRequest request(url);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                             QNetworkRequest::ManualRedirectPolicy);
        reply = m_client.get(request);
    } catch (const kestrum::common::HttpClientError &error) {
        callback(std::nullopt, QString::fromUtf8(error.what()));
        return;
    }
    auto tooLarge = std::make_shared<bool>(false);
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [reply, maxBytes, tooLarge](qint64 received, qint64 total) {
                         if (received > maxBytes || total > maxBytes) {
                             *tooLarge = true;
                             reply->abort();
                         }
                     });
    QObject::connect(
        reply, &QNetworkReply::finished, reply,
        [reply, fileName, maxBytes, tooLarge, alive = std::weak_ptr<bool>(m_alive),
         callback = std::move(callback)] {
            reply->deleteLater();
            if (alive.expired())
                return;
            const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            if (*tooLarge) {
                callback(std::nullopt,
                         QStringLiteral("%1 is larger than %2 bytes").arg(fileName).arg(maxBytes));
            } else if (reply->error() != QNetworkReply::NoError || status < 200 || status >= 300) {
                callback(std::nullopt, QStringLiteral("%1 failed: HTTP %2 %3")
                                           .arg(fileName)
                                           .arg(status)
                                           .arg(reply->errorString()));
            } else {
                const QByteArray bytes = reply->readAll();
                if (bytes.size() > maxBytes)
                    callback(
                        std::nullopt,
                        QStringLiteral("%1 is larger than %2 bytes").arg(fileName).arg(maxBytes));
                else
                    callback(bytes, {});
            }
        });
}

} // namespace annotation_editor
