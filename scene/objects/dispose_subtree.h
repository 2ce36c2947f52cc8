#pragma once

namespace scene {

class Object3D;

// Disposes the GL resources of every drawable in the subtree: geometries, their attributes
// and index, materials and the textures they hold (map and texture uniforms). The objects
// stay usable; what is drawn again is uploaded again. For owners that drop a whole scene.
void disposeSubtree(Object3D &root);

} // namespace scene
