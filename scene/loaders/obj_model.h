#pragma once

#include "scene/core/texture.h"
#include "scene/loaders/mtl_library.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace scene {

class Group;

// Triangles of a Wavefront OBJ text, one part per `usemtl` run (faces fan-triangulated,
// negative indices relative to the end, flat normals where the file has none).
struct ObjModel
{
    struct Part
    {
        QString material;
        std::vector<float> positions;
        std::vector<float> normals;
        std::vector<float> uvs;
    };
    std::vector<Part> parts;
    QStringList materialLibraries;

    // Fails with a message naming the line for unreadable numbers, indices outside the data
    // or faces of fewer than three vertices.
    [[nodiscard]] static std::optional<ObjModel> parse(const QByteArray &text, QString *error);

    // One mesh per part with a lit standard material from the library (white when the part's
    // material is missing); textures named by the library come from textureFor (may return
    // null).
    [[nodiscard]] std::shared_ptr<Group>
    toObject(const MtlLibrary &library,
             const std::function<std::shared_ptr<Texture>(const QString &)> &textureFor) const;
};

} // namespace scene
