#include "scene/gl/gl_shader_library.h"

#include "scene/materials/shader_material.h"

namespace scene {

namespace {

constexpr char kCommonUniforms[] = R"(uniform mat4 modelMatrix;
uniform mat4 modelViewMatrix;
uniform mat4 projectionMatrix;
uniform mat4 viewMatrix;
uniform mat3 normalMatrix;
uniform vec3 cameraPosition;
)";

constexpr char kBuiltinVertex[] = R"(in vec3 position;
#ifdef USE_NORMAL
in vec3 normal;
out vec3 vNormal;
#endif
#ifdef USE_COLOR
in vec4 color;
out vec4 vColor;
#endif
#ifdef USE_MAP
#ifndef POINTS
in vec2 uv;
out vec2 vUv;
#endif
#endif
#ifdef USE_INSTANCING
in mat4 instanceMatrix;
#endif
#ifdef USE_INSTANCING_COLOR
in vec3 instanceColor;
out vec3 vInstanceColor;
#endif
#ifdef POINTS
uniform float size;
uniform float scale;
#endif
void main() {
    vec4 local = vec4(position, 1.0);
#ifdef USE_INSTANCING
    local = instanceMatrix * local;
#endif
    vec4 mvPosition = modelViewMatrix * local;
    gl_Position = projectionMatrix * mvPosition;
#ifdef USE_COLOR
    vColor = color;
#endif
#ifdef USE_INSTANCING_COLOR
    vInstanceColor = instanceColor;
#endif
#ifdef USE_MAP
#ifndef POINTS
    vUv = uv;
#endif
#endif
#ifdef USE_NORMAL
    vec3 n = normal;
#ifdef USE_INSTANCING
    n = mat3(instanceMatrix) * n;
#endif
    vNormal = normalize(mat3(modelMatrix) * n);
#endif
#ifdef POINTS
    gl_PointSize = size;
#ifdef USE_SIZEATTENUATION
    // Only perspective projections shrink with distance.
    if (projectionMatrix[2][3] == -1.0) gl_PointSize = size * (scale / -mvPosition.z);
#endif
#endif
}
)";

constexpr char kBuiltinFragment[] = R"(uniform vec3 diffuse;
uniform float opacity;
#ifdef USE_ALPHATEST
uniform float alphaTest;
#endif
#ifdef USE_COLOR
in vec4 vColor;
#endif
#ifdef USE_INSTANCING_COLOR
in vec3 vInstanceColor;
#endif
#ifdef USE_MAP
uniform sampler2D map;
#ifndef POINTS
in vec2 vUv;
#endif
#endif
#ifdef USE_LIGHTS
uniform vec3 emissive;
uniform vec3 ambientLightColor;
uniform int directionalLightCount;
uniform vec3 directionalLightDirection[MAX_DIR_LIGHTS];
uniform vec3 directionalLightColor[MAX_DIR_LIGHTS];
#ifdef USE_NORMAL
in vec3 vNormal;
#endif
#endif
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 c = vec4(diffuse, opacity);
#ifdef USE_COLOR
    c *= vColor;
#endif
#ifdef USE_INSTANCING_COLOR
    c.rgb *= vInstanceColor;
#endif
#ifdef USE_MAP
#ifdef POINTS
    c *= texture(map, vec2(gl_PointCoord.x, 1.0 - gl_PointCoord.y));
#else
    c *= texture(map, vUv);
#endif
#endif
#ifdef USE_LIGHTS
    vec3 light = ambientLightColor;
#ifdef USE_NORMAL
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    for (int i = 0; i < MAX_DIR_LIGHTS; ++i) {
        if (i >= directionalLightCount) break;
        light += directionalLightColor[i] * max(dot(n, directionalLightDirection[i]), 0.0);
    }
#endif
    c.rgb = c.rgb * light + emissive;
#endif
#ifdef USE_ALPHATEST
    if (c.a < alphaTest) discard;
#endif
    fragColor = c;
}
)";

QByteArray versionHeader(std::uint32_t flags)
{
    if (flags & kFlagGles)
        return "#version 300 es\n";
    return "#version 330 core\n";
}

constexpr char kPrecision[] =
    "precision highp float;\nprecision highp int;\nprecision highp sampler2D;\n";

QByteArray defineLines(const Material &material, std::uint32_t flags)
{
    QByteArray out;
    const auto add = [&](const char *name) { out += QByteArray("#define ") + name + "\n"; };
    if (flags & kFlagVertexColors)
        add("USE_COLOR");
    if (flags & kFlagVertexAlpha)
        add("USE_COLOR_ALPHA");
    if (flags & kFlagInstancing)
        add("USE_INSTANCING");
    if (flags & kFlagInstanceColor)
        add("USE_INSTANCING_COLOR");
    if (flags & kFlagMap)
        add("USE_MAP");
    if (flags & kFlagSizeAttenuation)
        add("USE_SIZEATTENUATION");
    if (flags & kFlagAlphaTest)
        add("USE_ALPHATEST");
    if (flags & kFlagPoints)
        add("POINTS");
    if (flags & kFlagNormals)
        add("USE_NORMAL");
    if (material.kind() == MaterialKind::MeshStandard) {
        add("USE_LIGHTS");
        out += "#define MAX_DIR_LIGHTS " + QByteArray::number(kMaxDirectionalLights) + "\n";
    }
    for (const auto &[name, value] : material.defines)
        out += QByteArray("#define ") + name.c_str() + " " + value.c_str() + "\n";
    return out;
}

ShaderSource shaderMaterialSource(const ShaderMaterial &material, std::uint32_t flags)
{
    ShaderSource source;
    if (material.raw) {
        source.vertex = material.vertexShader;
        source.fragment = material.fragmentShader;
        return source;
    }
    const QByteArray defines = defineLines(material, flags);
    QByteArray vertex = kPrecision + defines + kCommonUniforms;
    vertex += "#define attribute in\n#define varying out\n#define texture2D texture\n";
    vertex += "in vec3 position;\nin vec3 normal;\nin vec2 uv;\n";
    if (flags & kFlagVertexColors)
        vertex += (flags & kFlagVertexAlpha) ? "in vec4 color;\n" : "in vec3 color;\n";
    if (flags & kFlagInstancing)
        vertex += "in mat4 instanceMatrix;\n";
    if (flags & kFlagInstanceColor)
        vertex += "in vec3 instanceColor;\n";
    QByteArray fragment = kPrecision + defines;
    fragment += "uniform mat4 viewMatrix;\nuniform vec3 cameraPosition;\n";
    fragment += "#define varying in\n#define texture2D texture\n";
    QByteArray body = material.fragmentShader;
    if (body.contains("gl_FragColor")) {
        // GLSL 3 has no gl_FragColor, and macro names starting with gl_ are reserved, so the
        // old-style output is renamed in the text.
        fragment += "layout(location = 0) out highp vec4 pc_fragColor;\n";
        body.replace("gl_FragColor", "pc_fragColor");
    }
    source.vertex = vertex + material.vertexShader;
    source.fragment = fragment + body;
    return source;
}

} // namespace

ShaderSource buildShaderSource(const Material &material, std::uint32_t flags)
{
    ShaderSource source;
    if (material.kind() == MaterialKind::Shader) {
        source = shaderMaterialSource(static_cast<const ShaderMaterial &>(material), flags);
    } else {
        const QByteArray defines = defineLines(material, flags);
        source.vertex = kPrecision + defines + kCommonUniforms + kBuiltinVertex;
        source.fragment = kPrecision + defines + kBuiltinFragment;
    }
    if (material.onBeforeCompile)
        material.onBeforeCompile(source);
    // The version line goes first, after any rewriting, unless the text already starts with
    // one (raw shaders that bring their own).
    if (!source.vertex.trimmed().startsWith("#version"))
        source.vertex.prepend(versionHeader(flags));
    if (!source.fragment.trimmed().startsWith("#version"))
        source.fragment.prepend(versionHeader(flags));
    return source;
}

} // namespace scene
