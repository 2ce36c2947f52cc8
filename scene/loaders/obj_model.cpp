#include "scene/loaders/obj_model.h"

#include "scene/materials/mesh_standard_material.h"
#include "scene/objects/mesh.h"

#include <QList>

namespace scene {

namespace {

struct Corner
{
    std::size_t position = 0;
    std::optional<std::size_t> uv;
    std::optional<std::size_t> normal;
};

// Resolves a 1-based or negative (from the end) index against count items.
std::optional<std::size_t> resolveIndex(const QByteArray &text, std::size_t count)
{
    bool ok = false;
    const long long value = text.toLongLong(&ok);
    if (!ok || value == 0)
        return std::nullopt;
    const long long resolved = value > 0 ? value - 1 : static_cast<long long>(count) + value;
    if (resolved < 0 || resolved >= static_cast<long long>(count))
        return std::nullopt;
    return static_cast<std::size_t>(resolved);
}

} // namespace

std::optional<ObjModel> ObjModel::parse(const QByteArray &text, QString *error)
{
    ObjModel model;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    Part *part = nullptr;
    int lineNumber = 0;
    const auto fail = [&](const QString &what) -> std::optional<ObjModel> {
        if (error)
            *error = QStringLiteral("OBJ line %1: %2").arg(lineNumber).arg(what);
        return std::nullopt;
    };
    const auto readFloats = [](const QList<QByteArray> &parts, int count, float *out) {
        if (parts.size() < count + 1)
            return false;
        bool ok = true;
        for (int i = 0; i < count && ok; ++i)
            out[i] = parts[i + 1].toFloat(&ok);
        return ok;
    };
    std::vector<Corner> corners;
    for (const QByteArray &rawLine : text.split('\n')) {
        ++lineNumber;
        const QByteArray line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QList<QByteArray> parts = line.simplified().split(' ');
        const QByteArray &keyword = parts.front();
        float values[3] = {0, 0, 0};
        if (keyword == "v") {
            if (!readFloats(parts, 3, values))
                return fail(QStringLiteral("unreadable vertex"));
            positions.emplace_back(values[0], values[1], values[2]);
        } else if (keyword == "vn") {
            if (!readFloats(parts, 3, values))
                return fail(QStringLiteral("unreadable normal"));
            normals.emplace_back(values[0], values[1], values[2]);
        } else if (keyword == "vt") {
            if (!readFloats(parts, 2, values))
                return fail(QStringLiteral("unreadable texture coordinate"));
            uvs.emplace_back(values[0], values[1]);
        } else if (keyword == "usemtl") {
            model.parts.push_back(Part{QString::fromUtf8(line.mid(6).trimmed()), {}, {}, {}});
            part = &model.parts.back();
        } else if (keyword == "mtllib") {
            model.materialLibraries.append(QString::fromUtf8(line.mid(6).trimmed()));
        } else if (keyword == "f") {
            if (parts.size() < 4)
                return fail(QStringLiteral("a face needs three vertices"));
            corners.clear();
            for (qsizetype i = 1; i < parts.size(); ++i) {
                const QList<QByteArray> fields = parts[i].split('/');
                Corner corner;
                const auto position = resolveIndex(fields[0], positions.size());
                if (!position)
                    return fail(QStringLiteral("vertex index outside the data"));
                corner.position = *position;
                if (fields.size() > 1 && !fields[1].isEmpty()) {
                    corner.uv = resolveIndex(fields[1], uvs.size());
                    if (!corner.uv)
                        return fail(QStringLiteral("texture index outside the data"));
                }
                if (fields.size() > 2 && !fields[2].isEmpty()) {
                    corner.normal = resolveIndex(fields[2], normals.size());
                    if (!corner.normal)
                        return fail(QStringLiteral("normal index outside the data"));
                }
                corners.push_back(corner);
            }
            if (!part) {
                model.parts.push_back(Part{});
                part = &model.parts.back();
            }
            for (std::size_t k = 1; k + 1 < corners.size(); ++k) {
                const Corner *triangle[3] = {&corners[0], &corners[k], &corners[k + 1]};
                const Vec3 a = positions[triangle[0]->position];
                const Vec3 flat = (positions[triangle[1]->position] - a)
                                      .cross(positions[triangle[2]->position] - a)
                                      .normalized();
                for (const Corner *c : triangle) {
                    const Vec3 &p = positions[c->position];
                    part->positions.insert(part->positions.end(), {p.x(), p.y(), p.z()});
                    const Vec3 n =
                        c->normal ? normals[*c->normal] : (flat.allFinite() ? flat : Vec3(0, 0, 1));
                    part->normals.insert(part->normals.end(), {n.x(), n.y(), n.z()});
                    const Vec2 uv = c->uv ? uvs[*c->uv] : Vec2::Zero();
                    part->uvs.insert(part->uvs.end(), {uv.x(), uv.y()});
                }
            }
        }
    }
    std::erase_if(model.parts, [](const Part &p) { return p.positions.empty(); });
    if (error)
        error->clear();
    return model;
}

std::shared_ptr<Group>
ObjModel::toObject(const MtlLibrary &library,
                   const std::function<std::shared_ptr<Texture>(const QString &)> &textureFor) const
{
    auto group = std::make_shared<Group>();
    for (const Part &part : parts) {
        auto geometry = std::make_shared<BufferGeometry>();
        geometry->setAttribute("position", BufferAttribute::fromFloats(part.positions, 3));
        geometry->setAttribute("normal", BufferAttribute::fromFloats(part.normals, 3));
        geometry->setAttribute("uv", BufferAttribute::fromFloats(part.uvs, 2));
        auto material = std::make_shared<MeshStandardMaterial>();
        const auto found = library.materials.constFind(part.material);
        if (found != library.materials.constEnd()) {
            material->color = found->diffuse;
            material->opacity = found->opacity;
            material->transparent = found->opacity < 1.0f;
            if (!found->diffuseMap.isEmpty() && textureFor)
                material->map = textureFor(found->diffuseMap);
        }
        auto mesh = std::make_shared<Mesh>(geometry, material);
        mesh->name = part.material;
        group->add(mesh);
    }
    return group;
}

} // namespace scene
