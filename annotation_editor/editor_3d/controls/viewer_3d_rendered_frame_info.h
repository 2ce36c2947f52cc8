#pragma once

#include <QtGlobal>

namespace annotation_editor {

// When the 3D viewer last rendered: anchored drags apply at most one step per rendered frame.
struct Viewer3dRenderedFrameInfo
{
    // Monotonic milliseconds of the last accepted render step; 0 before the first.
    qint64 lastRenderedFrameTimeMs = 0;
};

} // namespace annotation_editor
