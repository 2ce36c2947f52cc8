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

// A UV sphere of the radius around the origin with the poles on +Y/-Y: widthSegments around
// (at least 3), heightSegments from pole to pole (at least 2); smooth normals, wound outward.
[[nodiscard]] std::shared_ptr<BufferGeometry> makeSphereGeometry(float radius, int widthSegments,
                                                                 int heightSegments);

// A cone along +Y centred on the origin (tip at +height/2) with a closed base; radialSegments
// at least 3 (4 gives a pyramid). Flat base normal, side normals across the slope.
[[nodiscard]] std::shared_ptr<BufferGeometry> makeConeGeometry(float radius, float height,
                                                               int radialSegments);

} // namespace scene
