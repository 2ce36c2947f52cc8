#pragma once

#include "scene/math/color.h"

#include <QByteArray>
#include <QHash>
#include <QString>

namespace scene {

// One material of a Wavefront MTL library: diffuse colour, opacity and diffuse texture path.
struct MtlMaterial
{
    Color diffuse{1, 1, 1, 1};
    float opacity = 1.0f;
    QString diffuseMap;

    bool operator==(const MtlMaterial &) const = default;
};

// Reads the materials of an MTL text (newmtl, Kd, d, Tr, map_Kd); other statements are
// ignored. An unreadable number fails with a message naming the line; nothing is thrown.
struct MtlLibrary
{
    QHash<QString, MtlMaterial> materials;

    [[nodiscard]] static MtlLibrary parse(const QByteArray &text, QString *error = nullptr);
};

} // namespace scene
