#pragma once

#include "scene/core/gpu_resource.h"
#include "scene/math/color.h"
#include "scene/math/scene_math.h"

#include <QByteArray>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace scene {

class Texture;

enum class MaterialKind { Points, LineBasic, MeshBasic, MeshStandard, Shader };
enum class Side : std::uint8_t { Front, Back, Double };
enum class Blending : std::uint8_t { None, Normal, Additive, Custom };
enum class BlendFactor : std::uint8_t {
    Zero,
    One,
    SrcColor,
    OneMinusSrcColor,
    SrcAlpha,
    OneMinusSrcAlpha,
    DstColor,
    OneMinusDstColor,
    DstAlpha,
    OneMinusDstAlpha,
};
enum class BlendEquation : std::uint8_t { Add, Subtract, ReverseSubtract, Min, Max };
enum class CompareFunction : std::uint8_t {
    Never,
    Less,
    Equal,
    LessEqual,
    Greater,
    NotEqual,
    GreaterEqual,
    Always
};
enum class StencilOperation : std::uint8_t {
    Keep,
    Zero,
    Replace,
    Increment,
    IncrementWrap,
    Decrement,
    DecrementWrap,
    Invert
};

// Value of a shader uniform. Float arrays fill `uniform float name[N]`.
using UniformValue = std::variant<float, int, Vec2, Vec3, Vec4, Mat3, Mat4, Color,
                                  std::shared_ptr<Texture>, std::vector<float>,
                                  std::vector<Vec2>, std::vector<Vec3>, std::vector<Vec4>,
                                  std::vector<std::shared_ptr<Texture>>>;

// Shader text handed to a material's onBeforeCompile hook, which may rewrite it.
struct ShaderSource
{
    QByteArray vertex;
    QByteArray fragment;
};

// Drawing state shared by every material. Fields may be changed at any time and take effect
// on the next render; what changes the shader text (shader sources, defines, the
// onBeforeCompile hook, vertexColors, a map appearing) needs markChanged() only for shader
// sources, defines and the hook: the flags are read each frame.
class Material : public GpuResource
{
public:
    [[nodiscard]] virtual MaterialKind kind() const = 0;

    bool visible = true;
    bool transparent = false;
    float opacity = 1.0f;
    Blending blending = Blending::Normal;
    BlendFactor blendSrc = BlendFactor::SrcAlpha;
    BlendFactor blendDst = BlendFactor::OneMinusSrcAlpha;
    BlendEquation blendEquation = BlendEquation::Add;
    BlendFactor blendSrcAlpha = BlendFactor::One;
    BlendFactor blendDstAlpha = BlendFactor::OneMinusSrcAlpha;
    BlendEquation blendEquationAlpha = BlendEquation::Add;
    bool depthTest = true;
    bool depthWrite = true;
    CompareFunction depthFunc = CompareFunction::LessEqual;
    bool colorWrite = true;
    Side side = Side::Front;
    // Fragments with alpha below this are discarded (0: no test).
    float alphaTest = 0.0f;
    // Per-vertex colours from the geometry's "color" attribute (3 or 4 components).
    bool vertexColors = false;

    bool stencilWrite = false;
    CompareFunction stencilFunc = CompareFunction::Always;
    int stencilRef = 0;
    std::uint32_t stencilFuncMask = 0xff;
    std::uint32_t stencilWriteMask = 0xff;
    StencilOperation stencilFail = StencilOperation::Keep;
    StencilOperation stencilZFail = StencilOperation::Keep;
    StencilOperation stencilZPass = StencilOperation::Keep;

    bool polygonOffset = false;
    float polygonOffsetFactor = 0.0f;
    float polygonOffsetUnits = 0.0f;

    // Uniforms: the shader material's own, or those that an onBeforeCompile hook adds to a
    // built-in material's shader.
    std::map<std::string, UniformValue> uniforms;
    // Lines "#define NAME VALUE" put before both shaders.
    std::map<std::string, std::string> defines;
    // Rewrites the shader text before compiling; programs are shared by equal final text.
    std::function<void(ShaderSource &)> onBeforeCompile;
    // Tells hooks apart whose output differs for the same material kind and flags.
    QString customProgramCacheKey;

    QVariantMap userData;

    [[nodiscard]] std::uint32_t version() const { return m_version; }
    void markChanged() { ++m_version; }

private:
    std::uint32_t m_version = 1;
};

} // namespace scene
