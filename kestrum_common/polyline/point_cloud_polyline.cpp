#include "kestrum_common/polyline/point_cloud_polyline.h"

#include "kestrum_common/annotations/model_errors.h"
#include "kestrum_common/polyline/ear_clipping.h"

#include <QDateTime>
#include <QDebug>
#include <QRandomGenerator>
#include <QStringList>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <string>

namespace kestrum::common::pointcloud {

QUuid createTimeBasedUuid()
{
    // 100 ns ticks since 1582-10-15; a process-wide counter keeps uids made within one
    // millisecond apart.
    static std::atomic<std::uint64_t> lastTicks{0};
    std::uint64_t ticks =
        std::uint64_t(QDateTime::currentMSecsSinceEpoch()) * 10000ull + 0x01B21DD213814000ull;
    std::uint64_t previous = lastTicks.load();
    do {
        if (ticks <= previous)
            ticks = previous + 1;
    } while (!lastTicks.compare_exchange_weak(previous, ticks));

    QRandomGenerator *random = QRandomGenerator::system();
    const quint32 clockSequence = (random->generate() & 0x3FFF) | 0x8000;
    const quint64 node = random->generate64();
    return QUuid(uint(ticks & 0xFFFFFFFFull), ushort((ticks >> 32) & 0xFFFF),
                 ushort(((ticks >> 48) & 0x0FFF) | 0x1000), uchar(clockSequence >> 8),
                 uchar(clockSequence), uchar(((node >> 40) & 0xFF) | 0x01), uchar(node >> 32),
                 uchar(node >> 24), uchar(node >> 16), uchar(node >> 8), uchar(node));
}

PointCloudPolyline::PointCloudPolyline(Fields fields) : m_f(std::move(fields))
{
    if (!m_f.points)
        m_f.points = std::make_shared<Points>();
    if (!m_f.connections)
        m_f.connections = std::make_shared<Connections>();
}

PointCloudPolyline PointCloudPolyline::empty(std::optional<AnnotationObject> object,
                                             const QUuid &sequenceUid, const QUuid &trackingUid)
{
    Fields f;
    f.object = std::move(object);
    f.sequenceUid = sequenceUid;
    f.trackingUid = trackingUid;
    return PointCloudPolyline(std::move(f));
}

PointCloudPolyline PointCloudPolyline::copyWith(
    std::shared_ptr<Connections> connections, std::optional<std::int64_t> modelVersion,
    std::optional<std::optional<AnnotationObject>> object, std::shared_ptr<Points> points) const
{
    Fields f = m_f;
    if (connections)
        f.connections = std::move(connections);
    if (points)
        f.points = std::move(points);
    if (modelVersion)
        f.modelVersion = *modelVersion;
    if (object)
        f.object = *object;
    f.qcStatus = ResultQcStatus::inProgress;
    return PointCloudPolyline(std::move(f));
}

PointCloudPolyline PointCloudPolyline::withFrameIndex(std::optional<std::int64_t> frameIndex) const
{
    Fields f = m_f;
    f.frameIndex = frameIndex;
    return PointCloudPolyline(std::move(f));
}

namespace {

std::shared_ptr<PointCloudPolyline::Points> remadePoints(const PointCloudPolyline::Points &points)
{
    auto result = std::make_shared<PointCloudPolyline::Points>();
    result->reserve(points.size());
    for (const auto &p : points)
        result->emplace_back(p.pointIndexInPolyline(), p.x(), p.y(), p.z());
    return result;
}

} // namespace

PointCloudPolyline PointCloudPolyline::deepCopy(std::optional<QUuid> trackingUid,
                                                std::optional<QUuid> sequenceUid) const
{
    Fields f = m_f;
    f.points = remadePoints(*m_f.points);
    f.connections = std::make_shared<Connections>(*m_f.connections);
    f.trackingUid = trackingUid.value_or(m_f.trackingUid);
    f.sequenceUid = sequenceUid.value_or(m_f.sequenceUid);
    f.frameIndex.reset();
    return PointCloudPolyline(std::move(f));
}

PointCloudPolyline PointCloudPolyline::cloneAsNewAnnotation() const
{
    Fields f;
    f.points = remadePoints(*m_f.points);
    f.connections = std::make_shared<Connections>(*m_f.connections);
    f.trackingUid = createTimeBasedUuid();
    f.sequenceUid = m_f.sequenceUid;
    f.object = m_f.object;
    return PointCloudPolyline(std::move(f));
}

PointCloudPolyline PointCloudPolyline::nextVersion() const
{
    return copyWith(nullptr, m_f.modelVersion + 1);
}

const PointCloudPolylinePoint &PointCloudPolyline::pointAt(std::int64_t index) const
{
    if (index < 0 || std::size_t(index) >= m_f.points->size())
        throw RangeError("Connection entry " + std::to_string(index) +
                         " is outside the polyline's points");
    return (*m_f.points)[std::size_t(index)];
}

std::pair<PointCloudPolylinePoint, PointCloudPolyline>
PointCloudPolyline::addPoint(const PointCloudPolylinePoint *connectTo, double x, double y, double z,
                             std::optional<QUuid> newPointUid) const
{
    const auto index = std::int64_t(m_f.points->size());
    m_f.points->emplace_back(index, x, y, z, newPointUid);
    if (connectTo) {
        m_f.connections->push_back(connectTo->pointIndexInPolyline());
        m_f.connections->push_back(index);
    }
    return {m_f.points->back(), nextVersion()};
}

std::pair<PointCloudPolylinePoint, PointCloudPolyline> PointCloudPolyline::insertPointBetweenOthers(
    const PointCloudPolylinePoint &first, const Eigen::Vector3f &position,
    const PointCloudPolylinePoint &second, std::optional<QUuid> insertedPointUid) const
{
    // The edge is found before anything changes, so a failed split leaves no orphan point.
    Connections &c = *m_f.connections;
    const std::int64_t f = first.pointIndexInPolyline();
    const std::int64_t s = second.pointIndexInPolyline();
    std::size_t pair = c.size();
    for (std::size_t k = 0; k + 1 < c.size(); k += 2) {
        if ((c[k] == f && c[k + 1] == s) || (c[k] == s && c[k + 1] == f)) {
            pair = k;
            break;
        }
    }
    if (pair == c.size())
        throw StateError("First to Second connection was not found");

    const auto index = std::int64_t(m_f.points->size());
    m_f.points->emplace_back(index, double(position.x()), double(position.y()),
                             double(position.z()), insertedPointUid);
    const std::int64_t other = c[pair] == f ? s : f;
    c[pair + 1] = index;
    c.push_back(other);
    c.push_back(index);
    return {m_f.points->back(), nextVersion()};
}

std::pair<PointCloudPolyline, std::vector<PointCloudPolylinePoint>>
PointCloudPolyline::deletePoint(const QUuid &uid, bool removeOrphanedNeighbours) const
{
    Points &points = *m_f.points;
    Connections &connections = *m_f.connections;
    std::int64_t deleted = -1;
    for (std::size_t i = points.size(); i-- > 0;) {
        if (points[i].uid() == uid) {
            deleted = std::int64_t(i);
            break;
        }
    }
    if (deleted < 0)
        throw RangeError("No point of the polyline has the uid " +
                         uid.toString(QUuid::WithoutBraces).toStdString());
    for (const auto entry : connections)
        (void)pointAt(entry); // validate before changing anything

    // Keep the pairs that don't touch the deleted point; collect its neighbours.
    Connections kept;
    kept.reserve(connections.size());
    std::vector<std::int64_t> neighbours;
    for (std::size_t k = 0; k + 1 < connections.size(); k += 2) {
        const std::int64_t a = connections[k];
        const std::int64_t b = connections[k + 1];
        if (a == deleted || b == deleted) {
            neighbours.push_back(a == deleted ? b : a);
            continue;
        }
        kept.push_back(a);
        kept.push_back(b);
    }
    std::sort(neighbours.begin(), neighbours.end());
    neighbours.erase(std::unique(neighbours.begin(), neighbours.end()), neighbours.end());
    neighbours.erase(std::remove(neighbours.begin(), neighbours.end(), deleted), neighbours.end());

    std::vector<char> removed(points.size(), 0);
    removed[std::size_t(deleted)] = 1;
    std::vector<PointCloudPolylinePoint> removedNeighbours;
    if (removeOrphanedNeighbours) {
        std::vector<char> used(points.size(), 0);
        for (const auto entry : kept)
            used[std::size_t(entry)] = 1;
        for (const auto n : neighbours) {
            if (!used[std::size_t(n)]) {
                removed[std::size_t(n)] = 1;
                removedNeighbours.push_back(points[std::size_t(n)]);
            }
        }
    }

    std::vector<std::int64_t> newIndex(points.size(), -1);
    Points remaining;
    remaining.reserve(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (removed[i])
            continue;
        const auto index = std::int64_t(remaining.size());
        newIndex[i] = index;
        if (index == points[i].pointIndexInPolyline())
            remaining.push_back(points[i]);
        else
            remaining.push_back(points[i].copyWith(index));
    }
    points = std::move(remaining);
    connections.clear();
    for (const auto entry : kept)
        connections.push_back(newIndex[std::size_t(entry)]);
    return {nextVersion(), std::move(removedNeighbours)};
}

PointCloudPolyline PointCloudPolyline::connectPoints(const PointCloudPolylinePoint &a,
                                                     const PointCloudPolylinePoint &b,
                                                     bool skipExistingCheck) const
{
    const std::int64_t ia = a.pointIndexInPolyline();
    const std::int64_t ib = b.pointIndexInPolyline();
    const Connections &c = *m_f.connections;
    if (!skipExistingCheck) {
        for (std::size_t k = 0; k + 1 < c.size(); k += 2) {
            if ((c[k] == ia && c[k + 1] == ib) || (c[k] == ib && c[k + 1] == ia))
                return *this;
        }
    }
    m_f.connections->push_back(std::min(ia, ib));
    m_f.connections->push_back(std::max(ia, ib));
    return nextVersion();
}

PointCloudPolyline PointCloudPolyline::disconnectPoints(const PointCloudPolylinePoint &a,
                                                        const PointCloudPolylinePoint &b) const
{
    const std::int64_t ia = a.pointIndexInPolyline();
    const std::int64_t ib = b.pointIndexInPolyline();
    Connections &c = *m_f.connections;
    std::size_t out = 0;
    for (std::size_t k = 0; k + 1 < c.size(); k += 2) {
        if ((c[k] == ia && c[k + 1] == ib) || (c[k] == ib && c[k + 1] == ia))
            continue;
        c[out++] = c[k];
        c[out++] = c[k + 1];
    }
    c.resize(out);
    return nextVersion();
}

std::pair<PointCloudPolyline, PointCloudPolylinePoint>
PointCloudPolyline::updatePointPosition(const PointCloudPolylinePoint &point, double x, double y,
                                        double z) const
{
    const std::int64_t index = point.pointIndexInPolyline();
    const PointCloudPolylinePoint updated = pointAt(index).copyWith(std::nullopt, x, y, z);
    (*m_f.points)[std::size_t(index)] = updated;
    return {nextVersion(), updated};
}

PointCloudPolyline PointCloudPolyline::updatePointPositionsBulk(
    const std::vector<PointCloudPolylinePoint> &points) const
{
    for (const auto &p : points)
        (void)pointAt(p.pointIndexInPolyline());
    for (const auto &p : points) {
        auto &stored = (*m_f.points)[std::size_t(p.pointIndexInPolyline())];
        stored = stored.copyWith(std::nullopt, p.x(), p.y(), p.z());
    }
    return nextVersion();
}

const PointCloudPolylinePoint &PointCloudPolyline::getPointByUid(const QUuid &uid) const
{
    for (const auto &p : *m_f.points) {
        if (p.uid() == uid)
            return p;
    }
    throw RangeError("No element: no point has the uid " +
                     uid.toString(QUuid::WithoutBraces).toStdString());
}

void PointCloudPolyline::forEachPoint(
    const std::function<void(const PointCloudPolylinePoint &)> &function) const
{
    const std::size_t size = m_f.points->size();
    for (std::size_t i = 0; i < size; ++i) {
        function((*m_f.points)[i]);
        if (m_f.points->size() != size)
            throw StateError("Concurrent modification of the polyline's points");
    }
}

void PointCloudPolyline::forEachEdge(
    const std::function<void(const PointCloudPolylinePoint &, const PointCloudPolylinePoint &)>
        &function) const
{
    const Connections &c = *m_f.connections;
    for (std::size_t k = 0; k + 1 < c.size(); k += 2)
        function(pointAt(c[k]), pointAt(c[k + 1]));
}

const std::optional<std::vector<std::vector<std::int64_t>>> &
PointCloudPolyline::getAllClosedContourOrderedIndices() const
{
    if (m_contoursDone)
        return m_contours;
    m_contoursDone = true;
    const Points &points = *m_f.points;
    const Connections &c = *m_f.connections;
    if (points.size() < 3 || c.size() < 6)
        return m_contours;

    // Adjacency by point index, neighbours in insertion order without repeats.
    const std::size_t n = points.size();
    std::vector<std::vector<std::int64_t>> adjacency(n);
    std::vector<std::int64_t> keys;
    std::vector<char> isKey(n, 0);
    const auto add = [&](std::int64_t from, std::int64_t to) {
        (void)pointAt(from);
        auto &set = adjacency[std::size_t(from)];
        if (!isKey[std::size_t(from)]) {
            isKey[std::size_t(from)] = 1;
            keys.push_back(from);
        }
        if (std::find(set.begin(), set.end(), to) == set.end())
            set.push_back(to);
    };
    for (std::size_t k = 0; k + 1 < c.size(); k += 2) {
        add(c[k], c[k + 1]);
        add(c[k + 1], c[k]);
    }

    std::vector<std::vector<std::int64_t>> contours;
    std::vector<char> visited(n, 0);
    std::vector<std::int64_t> stack;
    std::vector<std::int64_t> component;
    for (const std::int64_t key : keys) {
        if (visited[std::size_t(key)])
            continue;
        component.clear();
        bool cycle = true;
        stack.assign(1, key);
        while (!stack.empty()) {
            const std::int64_t v = stack.back();
            stack.pop_back();
            if (visited[std::size_t(v)])
                continue;
            visited[std::size_t(v)] = 1;
            component.push_back(v);
            const auto &neighbours = adjacency[std::size_t(v)];
            if (neighbours.size() != 2)
                cycle = false;
            for (const std::int64_t w : neighbours) {
                if (!visited[std::size_t(w)])
                    stack.push_back(w);
            }
        }
        if (!cycle || component.size() < 3)
            continue;
        std::vector<std::int64_t> ordered;
        ordered.reserve(component.size());
        std::int64_t current = component.front();
        std::int64_t previous = -1;
        for (std::size_t i = 0; i < component.size(); ++i) {
            ordered.push_back(current);
            const auto &neighbours = adjacency[std::size_t(current)];
            const std::int64_t next = neighbours[0] != previous ? neighbours[0] : neighbours[1];
            previous = current;
            current = next;
        }
        contours.push_back(std::move(ordered));
    }
    if (!contours.empty())
        m_contours = std::move(contours);
    return m_contours;
}

const std::optional<std::vector<std::int64_t>> &
PointCloudPolyline::getClosedAreaFillTriangleIndices() const
{
    if (m_fillDone)
        return m_fill;
    m_fillDone = true;
    const auto &contours = getAllClosedContourOrderedIndices();
    if (!contours)
        return m_fill;

    double minV[3] = {std::numeric_limits<double>::infinity(),
                      std::numeric_limits<double>::infinity(),
                      std::numeric_limits<double>::infinity()};
    double maxV[3] = {-minV[0], -minV[1], -minV[2]};
    for (const auto &contour : *contours) {
        for (const auto index : contour) {
            const auto &p = pointAt(index);
            const double v[3] = {p.x(), p.y(), p.z()};
            for (int a = 0; a < 3; ++a) {
                minV[a] = std::min(minV[a], v[a]);
                maxV[a] = std::max(maxV[a], v[a]);
            }
        }
    }
    const double ex = maxV[0] - minV[0];
    const double ey = maxV[1] - minV[1];
    const double ez = maxV[2] - minV[2];
    int u = 0;
    int v = 1; // projected axes
    if (ex <= ey && ex <= ez) {
        u = 1;
        v = 2;
    } else if (ey <= ex && ey <= ez) {
        u = 0;
        v = 2;
    }
    const auto coordinate = [&](std::int64_t index, int axis) {
        const auto &p = (*m_f.points)[std::size_t(index)];
        return axis == 0 ? p.x() : (axis == 1 ? p.y() : p.z());
    };

    std::vector<std::int64_t> order;
    std::vector<double> flat;
    std::vector<std::uint32_t> holeStarts;
    const auto append = [&](const std::vector<std::int64_t> &contour) {
        for (const auto index : contour) {
            order.push_back(index);
            flat.push_back(coordinate(index, u));
            flat.push_back(coordinate(index, v));
        }
    };
    if (contours->size() == 1) {
        if (contours->front().size() < 3)
            return m_fill;
        append(contours->front());
    } else {
        std::size_t outer = 0;
        double bestArea = -1;
        for (std::size_t k = 0; k < contours->size(); ++k) {
            const auto &contour = (*contours)[k];
            double area = 0;
            for (std::size_t i = 0; i < contour.size(); ++i) {
                const auto prev = contour[i == 0 ? contour.size() - 1 : i - 1];
                area += (coordinate(prev, u) - coordinate(contour[i], u)) *
                        (coordinate(contour[i], v) + coordinate(prev, v));
            }
            if (std::abs(area) > bestArea) {
                bestArea = std::abs(area);
                outer = k;
            }
        }
        append((*contours)[outer]);
        for (std::size_t k = 0; k < contours->size(); ++k) {
            if (k == outer)
                continue;
            holeStarts.push_back(std::uint32_t(order.size()));
            append((*contours)[k]);
        }
    }
    const auto triangles = earClip(flat, holeStarts);
    if (triangles.empty())
        return m_fill;
    std::vector<std::int64_t> result;
    result.reserve(triangles.size());
    for (const auto t : triangles)
        result.push_back(order[t]);
    m_fill = std::move(result);
    return m_fill;
}

std::optional<OrientedHorizontalBox>
computeOrientedHorizontalBox(const PointCloudPolyline::Points &points)
{
    if (points.empty())
        return std::nullopt;
    const double n = double(points.size());
    double meanX = 0;
    double meanY = 0;
    for (const auto &p : points) {
        meanX += p.x();
        meanY += p.y();
    }
    meanX /= n;
    meanY /= n;
    double sxx = 0;
    double sxy = 0;
    double syy = 0;
    for (const auto &p : points) {
        const double dx = p.x() - meanX;
        const double dy = p.y() - meanY;
        sxx += dx * dx;
        sxy += dx * dy;
        syy += dy * dy;
    }
    double theta = 0;
    if (std::abs(sxy) >= 1e-9 || std::abs(sxx - syy) >= 1e-9)
        theta = 0.5 * std::atan2(2 * sxy, sxx - syy);
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    constexpr double inf = std::numeric_limits<double>::infinity();
    double minU = inf, maxU = -inf, minV = inf, maxV = -inf, minZ = inf, maxZ = -inf;
    // NaN-propagating bounds: a NaN coordinate makes the bound it touches NaN.
    const auto lower = [](double &bound, double value) {
        if (std::isnan(value) || value < bound)
            bound = value;
    };
    const auto upper = [](double &bound, double value) {
        if (std::isnan(value) || value > bound)
            bound = value;
    };
    for (const auto &p : points) {
        const double u = p.x() * c + p.y() * s;
        const double v = -p.x() * s + p.y() * c;
        if (!std::isnan(minU))
            lower(minU, u);
        if (!std::isnan(maxU))
            upper(maxU, u);
        if (!std::isnan(minV))
            lower(minV, v);
        if (!std::isnan(maxV))
            upper(maxV, v);
        if (!std::isnan(minZ))
            lower(minZ, p.z());
        if (!std::isnan(maxZ))
            upper(maxZ, p.z());
    }
    const double cu = (minU + maxU) / 2;
    const double cv = (minV + maxV) / 2;
    OrientedHorizontalBox box;
    box.center = {cu * c - cv * s, cu * s + cv * c, (minZ + maxZ) / 2};
    box.length = maxU - minU;
    box.width = maxV - minV;
    box.height = maxZ - minZ;
    box.yaw = theta;
    return box;
}

const std::optional<OrientedHorizontalBox> &
PointCloudPolyline::orientedHorizontalBoundingBox() const
{
    if (!m_boxDone) {
        m_boxDone = true;
        m_box = computeOrientedHorizontalBox(*m_f.points);
    }
    return m_box;
}

QString PointCloudPolyline::debugStructureText() const
{
    QStringList lines;
    lines << QStringLiteral(
                 "Polyline info. Points count: %1. Tracking uid: %2. Sequence uid: %3\nPoints:")
                 .arg(m_f.points->size())
                 .arg(m_f.trackingUid.toString(QUuid::WithoutBraces),
                      m_f.sequenceUid.toString(QUuid::WithoutBraces));
    for (const auto &p : *m_f.points)
        lines << p.debugStructureLine();
    QStringList entries;
    for (const auto entry : *m_f.connections)
        entries << QString::number(entry);
    lines << QStringLiteral("\tConnections: ") + entries.join(QLatin1Char(','));
    return lines.join(QLatin1Char('\n'));
}

void PointCloudPolyline::debugPrintStructure() const
{
    qDebug().noquote() << debugStructureText();
}

bool PointCloudPolyline::operator==(const PointCloudPolyline &o) const
{
    return m_f.modelVersion == o.m_f.modelVersion && m_f.trackingUid == o.m_f.trackingUid &&
           m_f.sequenceUid == o.m_f.sequenceUid && m_f.points == o.m_f.points &&
           m_f.object == o.m_f.object && m_f.connections == o.m_f.connections &&
           m_f.frameIndex == o.m_f.frameIndex;
}

size_t qHash(const PointCloudPolyline &p, size_t seed)
{
    return qHashMulti(seed, p.modelVersion(), p.trackingUid(), p.sequenceUid(), p.points().size(),
                      quintptr(p.pointsList().get()), quintptr(p.connectionsList().get()),
                      p.frameIndex().value_or(-1));
}

} // namespace kestrum::common::pointcloud
