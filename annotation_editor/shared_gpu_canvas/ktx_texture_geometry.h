#pragma once

namespace scene {
class BufferGeometry;
class Texture;
} // namespace scene

namespace annotation_editor {

// KTX images are stored with their rows top-down, the other way round from what a mesh's
// texture coordinates expect: flips the geometry's "uv" y (y := 1 - y) when it shows a KTX
// texture (the texture's user data "isKtxTexture"), once per geometry (its user data
// "uvFlippedY" remembers it), and flags the attribute for upload. Returns whether it flipped.
bool flipGeometryY(const scene::Texture *texture, scene::BufferGeometry *geometry);

} // namespace annotation_editor
