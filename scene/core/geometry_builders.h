#pragma once

#include "scene/core/buffer_geometry.h"

namespace scene {

// A width x height rectangle in the XY plane centred on the origin, facing +Z, with
// "position", "normal" and "uv" and a 16-bit index (two triangles).
[[nodiscard]] std::shared_ptr<BufferGeometry> makePlaneGeometry(float width, float height);

// A box centred on the origin with 24 vertices (flat normals and uvs per face, faces in the
// order +x, -x, +y, -y, +z, -z, two triangles each, wound outward).
[[nodiscard]] std::shared_ptr<BufferGeometry> makeBoxGeometry(float width, float height,
                                                              float depth);

} // namespace scene
