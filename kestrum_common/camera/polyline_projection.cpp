#include "kestrum_common/camera/polyline_projection.h"

#include <QString>

#include <cmath>
#include <optional>

namespace kestrum::common {

namespace {

class GraphBuilder
{
public:
    QUuid vertexAt(QPointF pixel)
    {
        const QString key = QString::number(std::llround(pixel.x() / 1e-6)) + QLatin1Char('_') +
                            QString::number(std::llround(pixel.y() / 1e-6));
        const auto found = m_byKey.find(key);
        if (found != m_byKey.end()) {
            return found->second;
        }
        const QUuid uid = QUuid::createUuid();
        m_byKey.emplace(key, uid);
        m_result.vertices.push_back({uid, pixel});
        return uid;
    }

    void connect(const QUuid &a, const QUuid &b)
    {
        if (a == b) {
            return;
        }
        auto &list = m_result.adjacency[a];
        if (std::find(list.begin(), list.end(), b) == list.end()) {
            list.push_back(b);
        }
    }

    ProjectedPolyline finish()
    {
        for (const auto &v : m_result.vertices) {
            m_result.adjacency.try_emplace(v.uid);
        }
        return std::move(m_result);
    }

private:
    std::map<QString, QUuid> m_byKey;
    ProjectedPolyline m_result;
};

// Clips a clip-space segment against the six planes of the view volume.
std::optional<std::pair<Eigen::Vector4d, Eigen::Vector4d>>
clipHomogeneous(const Eigen::Vector4d &ha, const Eigen::Vector4d &hb)
{
    const auto planes = [](const Eigen::Vector4d &h) {
        return std::array<double, 6>{h.x() - h.w(),  -h.x() - h.w(), h.y() - h.w(),
                                     -h.y() - h.w(), h.z() - h.w(),  -h.z() - h.w()};
    };
    const auto da = planes(ha);
    const auto db = planes(hb);
    double tMin = 0.0;
    double tMax = 1.0;
    for (int i = 0; i < 6; ++i) {
        if (da[i] <= 0 && db[i] <= 0) {
            continue;
        }
        if (da[i] > 0 && db[i] > 0) {
            return std::nullopt;
        }
        const double t = da[i] / (da[i] - db[i]);
        if (da[i] > 0) {
            if (t > tMax) {
                return std::nullopt;
            }
            tMin = std::max(tMin, t);
        } else {
            if (t < tMin) {
                return std::nullopt;
            }
            tMax = std::min(tMax, t);
        }
    }
    if (tMin > tMax) {
        return std::nullopt;
    }
    const Eigen::Vector4d a = tMin == 0.0 ? ha : Eigen::Vector4d(ha + (hb - ha) * tMin);
    const Eigen::Vector4d b = tMax == 1.0 ? hb : Eigen::Vector4d(ha + (hb - ha) * tMax);
    return std::pair{a, b};
}

std::optional<QPointF> projectDoubleSphere(const CameraImagePose &image,
                                           const Eigen::Vector3d &sample, double width,
                                           double height)
{
    const CameraImageIntrinsics &k = image.intrinsics;
    const Eigen::Vector3d c =
        image.heading.toRotationMatrix().transpose() * (sample - image.position);
    if (c.z() <= 0.01) {
        return std::nullopt;
    }
    const double d1 = c.norm();
    const double m = k.xi * d1 + c.z();
    const double d2 = std::sqrt(c.x() * c.x() + c.y() * c.y() + m * m);
    const double den = k.alpha * d2 + (1.0 - k.alpha) * m;
    if (den <= 0.01) {
        return std::nullopt;
    }
    const double u = k.fx * c.x() / den + k.cx;
    const double v = k.fy * c.y() / den + k.cy;
    if (!(u >= 0 && u < width && v >= 0 && v < height)) {
        return std::nullopt;
    }
    return QPointF(u, v);
}

} // namespace

ProjectedPolyline projectPolylineToViewportClipped(const PinholeCamera &camera,
                                                   const CameraImagePose &image,
                                                   const std::vector<Eigen::Vector3d> &points,
                                                   const std::vector<int> &connections)
{
    GraphBuilder graph;
    const double width = camera.imageWidth();
    const double height = camera.imageHeight();
    const auto count = static_cast<long long>(points.size());
    const Eigen::Matrix4d mv =
        (camera.getEntireViewportProjectionMatrix() * camera.matrixWorldInverse()).cast<double>();
    const auto toPixel = [&](const Eigen::Vector4d &h) {
        return QPointF((h.x() / h.w() * 0.5 + 0.5) * width, (-h.y() / h.w() * 0.5 + 0.5) * height);
    };
    for (std::size_t i = 0; i + 1 < connections.size(); i += 2) {
        const int ia = connections[i];
        const int ib = connections[i + 1];
        if (ia < 0 || ib < 0 || ia >= count || ib >= count) {
            continue;
        }
        const Eigen::Vector3d &a = points[ia];
        const Eigen::Vector3d &b = points[ib];
        if (image.intrinsics.model == CameraModel::doubleSphere) {
            std::optional<QUuid> previous;
            for (int j = 0; j <= 20; ++j) {
                const auto pixel =
                    projectDoubleSphere(image, a + (b - a) * (j / 20.0), width, height);
                if (!pixel) {
                    previous.reset();
                    continue;
                }
                const QUuid current = graph.vertexAt(*pixel);
                if (previous) {
                    graph.connect(*previous, current);
                }
                previous = current;
            }
            continue;
        }
        const auto homogeneous = [&mv](const Eigen::Vector3d &p) {
            const Eigen::Vector3f single = p.cast<float>();
            return Eigen::Vector4d(mv * Eigen::Vector4d(single.x(), single.y(), single.z(), 1.0));
        };
        const auto clipped = clipHomogeneous(homogeneous(a), homogeneous(b));
        if (!clipped) {
            continue;
        }
        const QUuid first = graph.vertexAt(toPixel(clipped->first));
        const QUuid second = graph.vertexAt(toPixel(clipped->second));
        graph.connect(first, second);
    }
    return graph.finish();
}

} // namespace kestrum::common
