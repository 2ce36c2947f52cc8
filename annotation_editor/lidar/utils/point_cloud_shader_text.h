#pragma once

#include <QByteArray>
#include <QString>

namespace annotation_editor {

// The point-cloud program's GLSL bodies (the renderer adds the version line, precision, the
// matrices and "position"). The vertex stage decides every point's colour; the fragment stage
// paints it and discards points whose alpha is below 0.009.
struct PointCloudShaderText
{
    // Declarations, the mode's getColor text, the distance and wedge functions and main.
    [[nodiscard]] static QByteArray vertex(const QString &modeGetColorText);
    [[nodiscard]] static QByteArray fragment();
};

} // namespace annotation_editor
