#include "annotation_editor/lidar/utils/point_cloud_shader_text.h"

#include "annotation_editor/editor_3d/visualization/visualization_mode.h"

namespace annotation_editor {

namespace {

constexpr char kPointCloudVertexDeclarations[] = R"(uniform float pointSize;
uniform float highlightCategory;
uniform float highlightInstanceId;
uniform float distanceFromEgo_distanceSq;
uniform float frameIndexInSequence;
uniform float selectedFrameIndexInSequence;
uniform float focusCategory;
uniform vec4 selectedFrameColorOverride;
uniform vec4 angularHideWedge;
uniform vec2 egoForwardXY;
in float category;
in float instanceId;
in float attrExtraInfo;
in float customParam;
out vec4 vPointColor;
)";

constexpr char kPointCloudVertexFunctions[] = R"(
float distSquaredFromEgo(vec3 point) {
    return dot(point, point);
}
bool isInAngularHideWedge(vec3 point) {
    if (angularHideWedge.w < 0.5) return false;
    float lengthSq = dot(point.xy, point.xy);
    if (lengthSq < 0.0001) return false;
    vec2 direction = point.xy / sqrt(lengthSq);
    vec2 c = egoForwardXY;
    vec2 w = angularHideWedge.xy;
    vec2 wedgeDirection = vec2(c.x * w.x - c.y * w.y, c.y * w.x + c.x * w.y);
    return dot(direction, wedgeDirection) >= angularHideWedge.z;
}
)";

constexpr char kPointCloudVertexMainHead[] = R"(
void main() {
    vec4 mvPosition = modelViewMatrix * vec4(position, 1.0);
    gl_Position = projectionMatrix * mvPosition;
    gl_PointSize = pointSize;
    int extraInfo = int(attrExtraInfo + 0.5);
    bool isInvisible = (extraInfo & 1) != 0;
    bool isSplitDimmed = (extraInfo & 2) != 0;
    bool isMergeHighlighted = (extraInfo & 4) != 0;
    bool isHighlightMatch = int(highlightCategory) == int(category) &&
                            int(highlightInstanceId) == int(instanceId);
)";

constexpr char kPointCloudVertexMainTail[] = R"(    if (selectedFrameColorOverride.a > 0.01 &&
        int(selectedFrameIndexInSequence) == int(frameIndexInSequence)) {
        vPointColor = selectedFrameColorOverride;
    } else if (isMergeHighlighted) {
        vPointColor = highlightColor;
    } else if (isHighlightMatch && isSplitDimmed) {
        vec4 modeColor = getColor(customParam);
        vPointColor = vec4(modeColor.rgb * 0.5, modeColor.a);
    } else if (isHighlightMatch) {
        vPointColor = highlightColor;
    } else if (isInvisible) {
        vPointColor = vec4(0.0);
    } else if (distanceFromEgo_distanceSq > 0.0 &&
               distSquaredFromEgo(position) > distanceFromEgo_distanceSq) {
        vPointColor = vec4(0.0);
    } else if (isInAngularHideWedge(position)) {
        vPointColor = vec4(0.0);
    } else {
        vPointColor = getColor(customParam);
    }
}
)";

constexpr char kPointCloudFragment[] = R"(in vec4 vPointColor;
void main() {
    if (vPointColor.a < 0.009) discard;
    gl_FragColor = vPointColor;
}
)";

QByteArray pointCloudHighlightColorLine()
{
    const auto component = [](double value) { return QByteArray::number(value, 'f', 2); };
    return "    vec4 highlightColor = vec4(" +
           component(LidarSettings::points_highlightColor_rNormalized) + ", " +
           component(LidarSettings::points_highlightColor_gNormalized) + ", " +
           component(LidarSettings::points_highlightColor_bNormalized) + ", " +
           component(LidarSettings::points_highlightColor_aNormalized) + ");\n";
}

} // namespace

QByteArray PointCloudShaderText::vertex(const QString &modeGetColorText)
{
    return QByteArray(kPointCloudVertexDeclarations) + modeGetColorText.toUtf8() +
           kPointCloudVertexFunctions + kPointCloudVertexMainHead + pointCloudHighlightColorLine() +
           kPointCloudVertexMainTail;
}

QByteArray PointCloudShaderText::fragment()
{
    return kPointCloudFragment;
}

} // namespace annotation_editor
