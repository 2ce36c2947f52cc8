#include "annotation_editor/editor_3d/visualization/image_projection_visualization_mode.h"

#include "annotation_editor/editor_3d/visibility/frame_points_layer.h"

#include "kestrum_api/runtime/api_json.h"
#include "kestrum_common/camera/camera_model.h"

#include <nlohmann/json.hpp>

#include <QStringList>

namespace annotation_editor {

namespace {

// The storage prefix of one customer's pilot recordings, of which only the colour images
// ("_rgb_") are projected.
const QString kPilotUploadImagePrefix =
    QStringLiteral("https://storage.googleapis.com/kestrum-pilot-uploads/");

double imageProjectionJsonNumber(const kestrum::api::Json &object, const char *key, double fallback)
{
    const auto found = object.find(key);
    return found != object.end() && found->is_number() ? found->get<double>() : fallback;
}

// The stored calibration of the camera, by its sensor-id text; none gives the identity.
ImageProjectionCalibration
storedImageProjectionCalibration(const FramePointsLayer &layer,
                                 const kestrum::common::LidarCameraImage &image)
{
    ImageProjectionCalibration calibration;
    if (!layer.cameraCalibrations())
        return calibration;
    const auto &all = layer.cameraCalibrations()->json();
    const QString sensorKey = kestrum::common::toString(image.sensorId);
    const auto found = all.find(sensorKey.toStdString());
    if (found == all.end() || !found->is_object())
        return calibration;
    const auto &entry = *found;
    calibration.offset = Eigen::Vector3d(imageProjectionJsonNumber(entry, "dx", 0),
                                         imageProjectionJsonNumber(entry, "dy", 0),
                                         imageProjectionJsonNumber(entry, "dz", 0));
    calibration.rotation = Eigen::Quaterniond(
        imageProjectionJsonNumber(entry, "qw", 1), imageProjectionJsonNumber(entry, "qx", 0),
        imageProjectionJsonNumber(entry, "qy", 0), imageProjectionJsonNumber(entry, "qz", 0));
    return calibration;
}

Eigen::Quaterniond imageProjectionNormalized(const Eigen::Quaterniond &q)
{
    return q.norm() > 0 ? q.normalized() : Eigen::Quaterniond::Identity();
}

} // namespace

void ImageProjectionCameraUniforms::writeTo(
    std::map<std::string, scene::UniformValue> &uniforms) const
{
    uniforms["in_calibration_camera_index"] = calibrationCameraIndex;
    uniforms["cam_direction_forward"] = directionForward;
    uniforms["cam_extrinsic_heading"] = extrinsicHeading;
    uniforms["cam_extrinsic_position"] = extrinsicPosition;
    uniforms["cam_intrinsic_cx"] = cx;
    uniforms["cam_intrinsic_cy"] = cy;
    uniforms["cam_intrinsic_fx"] = fx;
    uniforms["cam_intrinsic_fy"] = fy;
    uniforms["cam_intrinsic_k1"] = k1;
    uniforms["cam_intrinsic_k2"] = k2;
    uniforms["cam_intrinsic_k3"] = k3;
    uniforms["cam_intrinsic_k4"] = k4;
    uniforms["cam_intrinsic_p1"] = p1;
    uniforms["cam_intrinsic_p2"] = p2;
    uniforms["cam_ds_xi"] = dsXi;
    uniforms["cam_ds_alpha"] = dsAlpha;
    uniforms["cam_is_doublesphere"] = isDoubleSphere;
    uniforms["cam_texture"] = textures;
    uniforms["cam_texture_size"] = textureSize;
    uniforms["cam_texture_needs_flip_y"] = textureNeedsFlipY;
}

ImageProjectionVisualizationMode::ImageProjectionVisualizationMode(
    TexturesByLayerKey texturesByLayerKey)
    : m_texturesByLayerKey(
          std::make_shared<const TexturesByLayerKey>(std::move(texturesByLayerKey))),
      m_layerCameraCounts(std::make_shared<LayerCameraCounts>())
{}

std::shared_ptr<ImageProjectionVisualizationMode>
ImageProjectionVisualizationMode::withCameraCalibration(
    std::optional<kestrum::common::LidarCameraImage> cameraUnderCalibration,
    std::optional<Eigen::Vector3d> position, std::optional<Eigen::Quaterniond> rotation) const
{
    auto copy = std::make_shared<ImageProjectionVisualizationMode>(*this);
    copy->m_cameraUnderCalibration = std::move(cameraUnderCalibration);
    if (position)
        copy->m_calibrationAdjustment.offset = *position;
    if (rotation)
        copy->m_calibrationAdjustment.rotation = *rotation;
    return copy;
}

ImageProjectionCameraUniforms
ImageProjectionVisualizationMode::cameraUniforms(const FramePointsLayer &layer) const
{
    ImageProjectionCameraUniforms uniforms;
    const auto textures = m_texturesByLayerKey->find(layer.frameKey().key);
    if (textures == m_texturesByLayerKey->end())
        return uniforms;
    const Eigen::Quaterniond adjustment =
        imageProjectionNormalized(m_calibrationAdjustment.rotation);
    for (const ImageProjectionTexture &texture : textures->second) {
        if (uniforms.count() >= kMaxCameras)
            break;
        const auto &images = layer.cameraImages();
        const auto image = std::find_if(images.begin(), images.end(), [&](const auto &candidate) {
            return candidate.imageUrl.startsWith(texture.imageUrl);
        });
        if (image == images.end())
            continue;
        if (image->imageUrl.startsWith(kPilotUploadImagePrefix) &&
            !image->imageUrl.contains(QStringLiteral("_rgb_")))
            continue;
        if (!texture.originalImageSize)
            continue;
        if (m_cameraUnderCalibration && *m_cameraUnderCalibration == *image)
            uniforms.calibrationCameraIndex = uniforms.count();

        uniforms.textureSize.emplace_back(float(texture.originalImageSize->width()),
                                          float(texture.originalImageSize->height()));
        uniforms.textures.push_back(texture.texture);
        uniforms.textureNeedsFlipY.push_back(texture.isKtxTexture ? 0.0f : 1.0f);

        const ImageProjectionCalibration stored = storedImageProjectionCalibration(layer, *image);
        const Eigen::Quaterniond heading =
            image->heading * imageProjectionNormalized(stored.rotation) * adjustment;
        const Eigen::Quaterniond toCamera = heading.conjugate();
        uniforms.extrinsicHeading.emplace_back(float(toCamera.x()), float(toCamera.y()),
                                               float(toCamera.z()), float(toCamera.w()));
        const Eigen::Vector3d position = image->position -
                                         layer.sensor().positionWithCalibrationDelta +
                                         stored.offset + m_calibrationAdjustment.offset;
        uniforms.extrinsicPosition.push_back(position.cast<float>());

        uniforms.cx.push_back(float(image->cx));
        uniforms.cy.push_back(float(image->cy));
        uniforms.fx.push_back(float(image->fx));
        uniforms.fy.push_back(float(image->fy));
        uniforms.k1.push_back(float(image->k1));
        uniforms.k2.push_back(float(image->k2));
        uniforms.k3.push_back(float(image->k3));
        uniforms.k4.push_back(float(image->k4));
        uniforms.p1.push_back(float(image->p1));
        uniforms.p2.push_back(float(image->p2));
        uniforms.dsXi.push_back(float(image->xi));
        uniforms.dsAlpha.push_back(float(image->alpha));
        uniforms.isDoubleSphere.push_back(
            image->model == kestrum::common::CameraModel::doubleSphere ? 1.0f : 0.0f);

        const Eigen::Quaterniond &h = image->heading;
        uniforms.directionForward.emplace_back(float(2 * (h.x() * h.z() + h.w() * h.y())),
                                               float(2 * (h.y() * h.z() - h.w() * h.x())),
                                               float(1 - 2 * (h.x() * h.x() + h.y() * h.y())));
    }
    return uniforms;
}

void ImageProjectionVisualizationMode::changeLayerColors(scene::Material &material,
                                                         const FramePointsLayer &layer) const
{
    const ImageProjectionCameraUniforms uniforms = cameraUniforms(layer);
    uniforms.writeTo(material.uniforms);
    const std::lock_guard lock(m_layerCameraCounts->mutex);
    m_layerCameraCounts->counts[layer.frameKey().key] = uniforms.count();
}

int ImageProjectionVisualizationMode::cameraCountOfLayer(const QString &layerKey) const
{
    const std::lock_guard lock(m_layerCameraCounts->mutex);
    const auto found = m_layerCameraCounts->counts.find(layerKey);
    return found == m_layerCameraCounts->counts.end() ? 0 : found->second;
}

QString ImageProjectionVisualizationMode::programCacheKey(
    const kestrum::common::LidarFrameKey &layerKey) const
{
    return QStringLiteral("2-%1-%2").arg(layerKey.key).arg(cameraCountOfLayer(layerKey.key));
}

QString ImageProjectionVisualizationMode::glslFunctionGetColorCacheKey(
    const kestrum::common::LidarFrameKey &layerKey) const
{
    return QStringLiteral("ImageProjectionVisualizationMode_%1_%2")
        .arg(layerKey.key)
        .arg(cameraCountOfLayer(layerKey.key));
}

QString ImageProjectionVisualizationMode::glslFunctionGetColorText(
    const kestrum::common::LidarFrameKey &layerKey) const
{
    return shaderText(cameraCountOfLayer(layerKey.key));
}

bool ImageProjectionVisualizationMode::equals(const VisualizationMode &other) const
{
    const auto *projection = dynamic_cast<const ImageProjectionVisualizationMode *>(&other);
    return projection && projection->m_texturesByLayerKey == m_texturesByLayerKey &&
           projection->m_calibrationAdjustment == m_calibrationAdjustment &&
           projection->m_cameraUnderCalibration == m_cameraUnderCalibration;
}

QString ImageProjectionVisualizationMode::shaderText(int cameraCount)
{
    if (cameraCount <= 0) {
        // Zero-length arrays do not compile: without cameras every point is transparent.
        return QStringLiteral("vec4 getColor(float value) {\n"
                              "  return vec4(0.0);\n"
                              "}\n");
    }
    const QString n = QString::number(cameraCount);
    QStringList text;
    text << QStringLiteral("uniform int in_calibration_camera_index;");
    for (const char *declaration :
         {"vec3 cam_direction_forward", "vec4 cam_extrinsic_heading", "vec3 cam_extrinsic_position",
          "float cam_intrinsic_cx", "float cam_intrinsic_cy", "float cam_intrinsic_fx",
          "float cam_intrinsic_fy", "float cam_ds_xi", "float cam_ds_alpha",
          "float cam_is_doublesphere", "sampler2D cam_texture", "vec2 cam_texture_size",
          "float cam_texture_needs_flip_y"}) {
        text << QStringLiteral("uniform %1[%2];").arg(QLatin1String(declaration), n);
    }
    text << QStringLiteral(R"(
vec3 rotateByQuaternion(vec3 v, vec4 q) {
  vec3 t = 2.0 * cross(q.xyz, v);
  return v + q.w * t + cross(q.xyz, t);
}

vec3 getCamUvzInPixels(vec3 pointWorld, int index) {
  vec3 pointCam = rotateByQuaternion(pointWorld - cam_extrinsic_position[index], cam_extrinsic_heading[index]);
  float x = pointCam.x;
  float y = pointCam.y;
  float z = pointCam.z;
  if (cam_is_doublesphere[index] > 0.5) {
    if (z <= 0.01) return vec3(-1.0, -1.0, -1.0);
    float d1 = sqrt(x * x + y * y + z * z);
    float xiD1z = cam_ds_xi[index] * d1 + z;
    float d2 = sqrt(x * x + y * y + xiD1z * xiD1z);
    float denom = cam_ds_alpha[index] * d2 + (1.0 - cam_ds_alpha[index]) * xiD1z;
    if (denom <= 0.01) return vec3(-1.0, -1.0, -1.0);
    float u = cam_intrinsic_fx[index] * x / denom + cam_intrinsic_cx[index];
    float v = cam_intrinsic_fy[index] * y / denom + cam_intrinsic_cy[index];
    return vec3(u, v, d1);
  }
  float u = cam_intrinsic_fx[index] * x / z + cam_intrinsic_cx[index];
  float v = cam_intrinsic_fy[index] * y / z + cam_intrinsic_cy[index];
  return vec3(u, v, z);
}

vec4 getTextureColor(int index, vec2 uv) {
  vec4 color = vec4(0.0);)");
    for (int k = 0; k < cameraCount; ++k) {
        text << QStringLiteral("  if (index == %1) color = texture(cam_texture[%1], uv);").arg(k);
    }
    for (int k = 0; k < cameraCount; ++k) {
        text << QStringLiteral(
                    "  if (index == %1 && cam_texture_needs_flip_y[%1] < 0.5) color.rgb = "
                    "pow(color.rgb, vec3(1.0 / 2.2));")
                    .arg(k);
    }
    text << QStringLiteral(R"(  return color;
}

vec4 getBestColor(vec3 pointWorld) {
  float bestDistance = 1e10;
  int bestIndex = -1;
  vec2 bestUv = vec2(0.0);
  int first = in_calibration_camera_index == -1 ? 0 : in_calibration_camera_index;
  int last = in_calibration_camera_index == -1 ? %1 - 1 : in_calibration_camera_index;
  for (int i = first; i <= last; i++) {
    vec3 uvz = getCamUvzInPixels(pointWorld, i);
    vec2 uv = uvz.xy / cam_texture_size[i];
    if (cam_texture_needs_flip_y[i] > 0.5) uv.y = 1.0 - uv.y;
    float distanceToCenter = distance(uvz.xy, vec2(cam_intrinsic_cx[i], cam_intrinsic_cy[i]));
    if (distanceToCenter < bestDistance && uvz.z >= %2 && uvz.z <= %3
        && uv.x >= 0.0 && uv.x <= 1.0 && uv.y >= 0.0 && uv.y <= 1.0) {
      bestDistance = distanceToCenter;
      bestIndex = i;
      bestUv = uv;
    }
  }
  return getTextureColor(bestIndex, bestUv);
}

vec4 getColor(float value) {
  return getBestColor(position);
}
)")
                .arg(n, QString::number(kMinDepth, 'f', 5), QString::number(kMaxDepth, 'f', 5));
    return text.join(QLatin1Char('\n'));
}

} // namespace annotation_editor
