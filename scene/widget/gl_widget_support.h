#pragma once

#include <QSurfaceFormat>

#include <memory>

class QOpenGLWidget;

namespace scene {

class GlRenderer;

// The surface every 3D widget asks for: GL 3.3 core on desktop GL, ES 3.0 elsewhere, with a
// depth buffer. `stencilBits` and `alphaBits` are added on top of `base`.
[[nodiscard]] QSurfaceFormat sceneSurfaceFormat(QSurfaceFormat base, int stencilBits,
                                                int alphaBits);

// Frees the renderer's GL objects with the widget's context current. Without a valid context the
// objects die with the context and only the renderer object is deleted.
void releaseRendererOf(QOpenGLWidget &widget, std::unique_ptr<GlRenderer> &renderer);

} // namespace scene
