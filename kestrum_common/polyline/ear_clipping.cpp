#include "kestrum_common/polyline/ear_clipping.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>

namespace kestrum::common {

namespace {

// Vertices of the remaining polygon as a circular doubly linked list. Nodes live in a deque
// so that splitting the polygon (which adds nodes) never moves existing ones.
struct Node
{
    std::uint32_t i = 0;
    double x = 0;
    double y = 0;
    Node *prev = nullptr;
    Node *next = nullptr;
    // Neighbours in z-order (Morton code of the position) for the ear test of large rings.
    std::uint32_t z = 0;
    Node *prevZ = nullptr;
    Node *nextZ = nullptr;
    bool steiner = false;
};

class EarClipper
{
public:
    explicit EarClipper(std::vector<std::uint32_t> &triangles) : m_triangles(triangles) {}

    Node *linkedList(std::span<const double> data, std::size_t start, std::size_t end,
                     bool clockwise)
    {
        Node *last = nullptr;
        if (clockwise == (signedArea(data, start, end) > 0)) {
            for (std::size_t i = start; i < end; i += 2)
                last = insertNode(std::uint32_t(i / 2), data[i], data[i + 1], last);
        } else {
            for (std::size_t i = end; i > start; i -= 2)
                last = insertNode(std::uint32_t((i - 2) / 2), data[i - 2], data[i - 1], last);
        }
        if (last && equals(last, last->next)) {
            removeNode(last);
            last = last->next;
        }
        return last;
    }

    Node *eliminateHoles(std::span<const double> data, std::span<const std::uint32_t> holeStarts,
                         Node *outerNode)
    {
        std::vector<Node *> queue;
        queue.reserve(holeStarts.size());
        for (std::size_t h = 0; h < holeStarts.size(); ++h) {
            const std::size_t start = std::size_t(holeStarts[h]) * 2;
            const std::size_t end =
                h + 1 < holeStarts.size() ? std::size_t(holeStarts[h + 1]) * 2 : data.size();
            if (start >= end || end > data.size())
                continue;
            Node *list = linkedList(data, start, end, false);
            if (!list)
                continue;
            if (list == list->next)
                list->steiner = true;
            queue.push_back(leftmost(list));
        }
        std::sort(queue.begin(), queue.end(), [](const Node *a, const Node *b) {
            return a->x < b->x || (a->x == b->x && a->y < b->y);
        });
        for (Node *hole : queue)
            outerNode = eliminateHole(hole, outerNode);
        return outerNode;
    }

    // Above this many vertices ear tests look only at vertices near the ear in z-order.
    void enableSpatialIndex(std::span<const double> outer)
    {
        if (outer.size() / 2 <= 80)
            return;
        double minX = outer[0], minY = outer[1], maxX = outer[0], maxY = outer[1];
        for (std::size_t i = 0; i + 1 < outer.size(); i += 2) {
            minX = std::min(minX, outer[i]);
            minY = std::min(minY, outer[i + 1]);
            maxX = std::max(maxX, outer[i]);
            maxY = std::max(maxY, outer[i + 1]);
        }
        const double size = std::max(maxX - minX, maxY - minY);
        if (!(size > 0) || !std::isfinite(size))
            return;
        m_minX = minX;
        m_minY = minY;
        m_invSize = 32767.0 / size;
        m_hashed = true;
    }

    void earcutLinked(Node *ear, int pass = 0)
    {
        if (!ear)
            return;
        if (pass == 0 && m_hashed)
            indexCurve(ear);
        Node *stop = ear;
        while (ear->prev != ear->next) {
            Node *prev = ear->prev;
            Node *next = ear->next;
            if (m_hashed ? isEarHashed(ear) : isEar(ear)) {
                m_triangles.push_back(prev->i);
                m_triangles.push_back(ear->i);
                m_triangles.push_back(next->i);
                removeNode(ear);
                ear = next->next;
                stop = next->next;
                continue;
            }
            ear = next;
            if (ear == stop) {
                if (pass == 0) {
                    earcutLinked(filterPoints(ear), 1);
                } else if (pass == 1) {
                    ear = cureLocalIntersections(filterPoints(ear));
                    earcutLinked(ear, 2);
                } else {
                    splitEarcut(ear);
                }
                break;
            }
        }
    }

private:
    static double signedArea(std::span<const double> data, std::size_t start, std::size_t end)
    {
        double sum = 0;
        for (std::size_t i = start, j = end - 2; i < end; j = i, i += 2)
            sum += (data[j] - data[i]) * (data[i + 1] + data[j + 1]);
        return sum;
    }

    static double area(const Node *p, const Node *q, const Node *r)
    {
        return (q->y - p->y) * (r->x - q->x) - (q->x - p->x) * (r->y - q->y);
    }

    static bool equals(const Node *a, const Node *b) { return a->x == b->x && a->y == b->y; }

    static bool pointInTriangle(double ax, double ay, double bx, double by, double cx, double cy,
                                double px, double py)
    {
        return (cx - px) * (ay - py) >= (ax - px) * (cy - py) &&
               (ax - px) * (by - py) >= (bx - px) * (ay - py) &&
               (bx - px) * (cy - py) >= (cx - px) * (by - py);
    }

    static int sign(double v) { return (v > 0) - (v < 0); }

    static bool onSegment(const Node *p, const Node *q, const Node *r)
    {
        return q->x <= std::max(p->x, r->x) && q->x >= std::min(p->x, r->x) &&
               q->y <= std::max(p->y, r->y) && q->y >= std::min(p->y, r->y);
    }

    static bool intersects(const Node *p1, const Node *q1, const Node *p2, const Node *q2)
    {
        const int o1 = sign(area(p1, q1, p2));
        const int o2 = sign(area(p1, q1, q2));
        const int o3 = sign(area(p2, q2, p1));
        const int o4 = sign(area(p2, q2, q1));
        if (o1 != o2 && o3 != o4)
            return true;
        if (o1 == 0 && onSegment(p1, p2, q1))
            return true;
        if (o2 == 0 && onSegment(p1, q2, q1))
            return true;
        if (o3 == 0 && onSegment(p2, p1, q2))
            return true;
        if (o4 == 0 && onSegment(p2, q1, q2))
            return true;
        return false;
    }

    static bool locallyInside(const Node *a, const Node *b)
    {
        return area(a->prev, a, a->next) < 0 ? area(a, b, a->next) >= 0 && area(a, a->prev, b) >= 0
                                             : area(a, b, a->prev) < 0 || area(a, a->next, b) < 0;
    }

    static bool middleInside(const Node *a, const Node *b)
    {
        const Node *p = a;
        bool inside = false;
        const double px = (a->x + b->x) / 2;
        const double py = (a->y + b->y) / 2;
        do {
            if (((p->y > py) != (p->next->y > py)) && p->next->y != p->y &&
                (px < (p->next->x - p->x) * (py - p->y) / (p->next->y - p->y) + p->x))
                inside = !inside;
            p = p->next;
        } while (p != a);
        return inside;
    }

    static bool intersectsPolygon(const Node *a, const Node *b)
    {
        const Node *p = a;
        do {
            if (p->i != a->i && p->next->i != a->i && p->i != b->i && p->next->i != b->i &&
                intersects(p, p->next, a, b))
                return true;
            p = p->next;
        } while (p != a);
        return false;
    }

    static bool isValidDiagonal(const Node *a, const Node *b)
    {
        return a->next->i != b->i && a->prev->i != b->i && !intersectsPolygon(a, b) &&
               ((locallyInside(a, b) && locallyInside(b, a) && middleInside(a, b) &&
                 (area(a->prev, a, b->prev) != 0 || area(a, b->prev, b) != 0)) ||
                (equals(a, b) && area(a->prev, a, a->next) > 0 && area(b->prev, b, b->next) > 0));
    }

    static bool sectorContainsSector(const Node *m, const Node *p)
    {
        return area(m->prev, m, p->prev) < 0 && area(p->next, m, m->next) < 0;
    }

    static Node *leftmost(Node *start)
    {
        Node *p = start;
        Node *left = start;
        do {
            if (p->x < left->x || (p->x == left->x && p->y < left->y))
                left = p;
            p = p->next;
        } while (p != start);
        return left;
    }

    Node *insertNode(std::uint32_t i, double x, double y, Node *last)
    {
        Node &p = m_nodes.emplace_back();
        p.i = i;
        p.x = x;
        p.y = y;
        if (!last) {
            p.prev = &p;
            p.next = &p;
        } else {
            p.next = last->next;
            p.prev = last;
            last->next->prev = &p;
            last->next = &p;
        }
        return &p;
    }

    static void removeNode(Node *p)
    {
        p->next->prev = p->prev;
        p->prev->next = p->next;
        if (p->prevZ)
            p->prevZ->nextZ = p->nextZ;
        if (p->nextZ)
            p->nextZ->prevZ = p->prevZ;
    }

    std::uint32_t zOrder(double px, double py) const
    {
        auto x = std::uint32_t(std::clamp((px - m_minX) * m_invSize, 0.0, 32767.0));
        auto y = std::uint32_t(std::clamp((py - m_minY) * m_invSize, 0.0, 32767.0));
        x = (x | (x << 8)) & 0x00FF00FF;
        x = (x | (x << 4)) & 0x0F0F0F0F;
        x = (x | (x << 2)) & 0x33333333;
        x = (x | (x << 1)) & 0x55555555;
        y = (y | (y << 8)) & 0x00FF00FF;
        y = (y | (y << 4)) & 0x0F0F0F0F;
        y = (y | (y << 2)) & 0x33333333;
        y = (y | (y << 1)) & 0x55555555;
        return x | (y << 1);
    }

    void indexCurve(Node *start) const
    {
        Node *p = start;
        do {
            p->z = zOrder(p->x, p->y);
            p->prevZ = p->prev;
            p->nextZ = p->next;
            p = p->next;
        } while (p != start);
        p->prevZ->nextZ = nullptr;
        p->prevZ = nullptr;
        sortLinked(p);
    }

    // Merge sort of the z-links by z.
    static Node *sortLinked(Node *list)
    {
        int inSize = 1;
        int numMerges = 0;
        do {
            Node *p = list;
            list = nullptr;
            Node *tail = nullptr;
            numMerges = 0;
            while (p) {
                ++numMerges;
                Node *q = p;
                int pSize = 0;
                for (int i = 0; i < inSize; ++i) {
                    ++pSize;
                    q = q->nextZ;
                    if (!q)
                        break;
                }
                int qSize = inSize;
                while (pSize > 0 || (qSize > 0 && q)) {
                    Node *e = nullptr;
                    if (pSize != 0 && (qSize == 0 || !q || p->z <= q->z)) {
                        e = p;
                        p = p->nextZ;
                        --pSize;
                    } else {
                        e = q;
                        q = q->nextZ;
                        --qSize;
                    }
                    if (tail)
                        tail->nextZ = e;
                    else
                        list = e;
                    e->prevZ = tail;
                    tail = e;
                }
                p = q;
            }
            tail->nextZ = nullptr;
            inSize *= 2;
        } while (numMerges > 1);
        return list;
    }

    bool isEarHashed(const Node *ear) const
    {
        const Node *a = ear->prev;
        const Node *b = ear;
        const Node *c = ear->next;
        if (area(a, b, c) >= 0)
            return false;
        const double x0 = std::min({a->x, b->x, c->x});
        const double y0 = std::min({a->y, b->y, c->y});
        const double x1 = std::max({a->x, b->x, c->x});
        const double y1 = std::max({a->y, b->y, c->y});
        const std::uint32_t minZ = zOrder(x0, y0);
        const std::uint32_t maxZ = zOrder(x1, y1);
        const auto blocks = [&](const Node *p) {
            return p != a && p != c && p->x >= x0 && p->x <= x1 && p->y >= y0 && p->y <= y1 &&
                   pointInTriangle(a->x, a->y, b->x, b->y, c->x, c->y, p->x, p->y) &&
                   !(p->x == a->x && p->y == a->y) && area(p->prev, p, p->next) >= 0;
        };
        const Node *p = ear->prevZ;
        const Node *n = ear->nextZ;
        while (p && p->z >= minZ && n && n->z <= maxZ) {
            if (blocks(p))
                return false;
            p = p->prevZ;
            if (blocks(n))
                return false;
            n = n->nextZ;
        }
        while (p && p->z >= minZ) {
            if (blocks(p))
                return false;
            p = p->prevZ;
        }
        while (n && n->z <= maxZ) {
            if (blocks(n))
                return false;
            n = n->nextZ;
        }
        return true;
    }

    // Removes duplicate and collinear vertices between start and end.
    static Node *filterPoints(Node *start, Node *end = nullptr)
    {
        if (!start)
            return start;
        if (!end)
            end = start;
        Node *p = start;
        bool again = false;
        do {
            again = false;
            if (!p->steiner && (equals(p, p->next) || area(p->prev, p, p->next) == 0)) {
                removeNode(p);
                p = end = p->prev;
                if (p == p->next)
                    break;
                again = true;
            } else {
                p = p->next;
            }
        } while (again || p != end);
        return end;
    }

    static bool isEar(const Node *ear)
    {
        const Node *a = ear->prev;
        const Node *b = ear;
        const Node *c = ear->next;
        if (area(a, b, c) >= 0)
            return false; // reflex
        for (const Node *p = c->next; p != a; p = p->next) {
            if (pointInTriangle(a->x, a->y, b->x, b->y, c->x, c->y, p->x, p->y) &&
                !(p->x == a->x && p->y == a->y) && area(p->prev, p, p->next) >= 0)
                return false;
        }
        return true;
    }

    Node *cureLocalIntersections(Node *start)
    {
        Node *p = start;
        do {
            Node *a = p->prev;
            Node *b = p->next->next;
            if (!equals(a, b) && intersects(a, p, p->next, b) && locallyInside(a, b) &&
                locallyInside(b, a)) {
                m_triangles.push_back(a->i);
                m_triangles.push_back(p->i);
                m_triangles.push_back(b->i);
                removeNode(p);
                removeNode(p->next);
                p = start = b;
            }
            p = p->next;
        } while (p != start);
        return filterPoints(p);
    }

    Node *splitPolygon(Node *a, Node *b)
    {
        Node &a2 = m_nodes.emplace_back(*a);
        Node &b2 = m_nodes.emplace_back(*b);
        a2.prevZ = a2.nextZ = b2.prevZ = b2.nextZ = nullptr;
        Node *an = a->next;
        Node *bp = b->prev;
        a->next = b;
        b->prev = a;
        a2.next = an;
        an->prev = &a2;
        b2.next = &a2;
        a2.prev = &b2;
        bp->next = &b2;
        b2.prev = bp;
        return &b2;
    }

    void splitEarcut(Node *start)
    {
        Node *a = start;
        do {
            Node *b = a->next->next;
            while (b != a->prev) {
                if (a->i != b->i && isValidDiagonal(a, b)) {
                    Node *c = splitPolygon(a, b);
                    a = filterPoints(a, a->next);
                    c = filterPoints(c, c->next);
                    earcutLinked(a);
                    earcutLinked(c);
                    return;
                }
                b = b->next;
            }
            a = a->next;
        } while (a != start);
    }

    Node *findHoleBridge(Node *hole, Node *outerNode)
    {
        Node *p = outerNode;
        const double hx = hole->x;
        const double hy = hole->y;
        double qx = -std::numeric_limits<double>::infinity();
        Node *m = nullptr;
        do {
            if (hy <= p->y && hy >= p->next->y && p->next->y != p->y) {
                const double x = p->x + (hy - p->y) * (p->next->x - p->x) / (p->next->y - p->y);
                if (x <= hx && x > qx) {
                    qx = x;
                    m = p->x < p->next->x ? p : p->next;
                    if (x == hx)
                        return m;
                }
            }
            p = p->next;
        } while (p != outerNode);
        if (!m)
            return nullptr;

        Node *stop = m;
        const double mx = m->x;
        const double my = m->y;
        double tanMin = std::numeric_limits<double>::infinity();
        p = m;
        do {
            if (hx >= p->x && p->x >= mx && hx != p->x &&
                pointInTriangle(hy < my ? hx : qx, hy, mx, my, hy < my ? qx : hx, hy, p->x, p->y)) {
                const double tan = std::abs(hy - p->y) / (hx - p->x);
                if (locallyInside(p, hole) &&
                    (tan < tanMin ||
                     (tan == tanMin &&
                      (p->x > m->x || (p->x == m->x && sectorContainsSector(m, p)))))) {
                    m = p;
                    tanMin = tan;
                }
            }
            p = p->next;
        } while (p != stop);
        return m;
    }

    Node *eliminateHole(Node *hole, Node *outerNode)
    {
        Node *bridge = findHoleBridge(hole, outerNode);
        if (!bridge)
            return outerNode;
        Node *bridgeReverse = splitPolygon(bridge, hole);
        filterPoints(bridgeReverse, bridgeReverse->next);
        return filterPoints(bridge, bridge->next);
    }

    std::vector<std::uint32_t> &m_triangles;
    std::deque<Node> m_nodes;
    bool m_hashed = false;
    double m_minX = 0;
    double m_minY = 0;
    double m_invSize = 0;
};

} // namespace

std::vector<std::uint32_t> earClip(std::span<const double> coordinates,
                                   std::span<const std::uint32_t> holeStarts)
{
    std::vector<std::uint32_t> triangles;
    const std::size_t size = coordinates.size() & ~std::size_t(1);
    const std::size_t outerEnd =
        holeStarts.empty() ? size : std::min(size, std::size_t(holeStarts[0]) * 2);
    if (outerEnd < 6)
        return triangles;
    triangles.reserve((size / 2) * 3);
    EarClipper clipper(triangles);
    Node *outer = clipper.linkedList(coordinates.first(size), 0, outerEnd, true);
    if (!outer || outer->next == outer->prev)
        return triangles;
    if (!holeStarts.empty())
        outer = clipper.eliminateHoles(coordinates.first(size), holeStarts, outer);
    clipper.enableSpatialIndex(coordinates.first(size));
    clipper.earcutLinked(outer);
    return triangles;
}

} // namespace kestrum::common
