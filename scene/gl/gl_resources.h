#pragma once

#include "scene/core/gpu_resource.h"
#include "scene/gl/gl_renderer_info.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class QOpenGLExtraFunctions;

namespace scene {

class BufferAttribute;
class BufferGeometry;
class GlProgram;
class RenderTarget;
class Renderable;
class Texture;

// GL objects of one renderer for the scene's resources: buffers (re-uploaded only when an
// attribute's version changes), vertex arrays per geometry, program and instanced object,
// textures and render-target framebuffers. Freed when the resource is disposed (at the next
// processDisposals) or all at once by releaseAll. Every call needs the context current.
class GlResources final
{
public:
    GlResources(QOpenGLExtraFunctions &gl, GlRendererInfo &info, bool gles);
    ~GlResources();
    GlResources(const GlResources &) = delete;
    GlResources &operator=(const GlResources &) = delete;

    void processDisposals();
    void releaseAll();

    // GL buffer holding the attribute's current contents.
    unsigned buffer(BufferAttribute &attribute);

    struct DrawBinding
    {
        unsigned vao = 0;
        // Element type (GL enum) and size of the bound index buffer, 0 when none.
        unsigned indexType = 0;
        unsigned indexSize = 0;
    };
    // The vertex array for drawing object's geometry with program; with wireframe its index
    // is the triangle edges.
    DrawBinding bind(const Renderable &object, BufferGeometry &geometry, const GlProgram &program,
                     bool wireframe);

    // The texture's GL name after uploading it as needed; 0 when it cannot be used.
    unsigned texture(Texture &texture);

    struct TargetRecord
    {
        unsigned framebuffer = 0;
        unsigned colorTexture = 0;
        unsigned depthBuffer = 0;
        std::uint32_t version = 0;
    };
    // Framebuffer of a render target, made (again) as needed; null when incomplete.
    const TargetRecord *renderTarget(RenderTarget &target);

private:
    struct BufferRecord
    {
        unsigned name = 0;
        std::size_t bytes = 0;
        std::uint32_t version = 0;
    };
    struct VaoBinding
    {
        BufferAttribute *attribute = nullptr;
        std::uint64_t attributeId = 0;
        unsigned buffer = 0;
        // The program reads "instanceColor" but the instanced mesh had none yet.
        bool awaitsInstanceColor = false;
    };
    struct VaoRecord
    {
        unsigned vao = 0;
        std::uint32_t layoutVersion = 0;
        std::vector<VaoBinding> bindings;
        VaoBinding index;
        DrawBinding draw;
    };
    struct VaoKey
    {
        std::uint64_t geometry;
        unsigned program;
        std::uint64_t object;
        bool wireframe;
        bool operator==(const VaoKey &) const = default;
    };
    struct VaoKeyHash
    {
        std::size_t operator()(const VaoKey &k) const
        {
            return std::hash<std::uint64_t>()(k.geometry * 1000003u ^ k.object * 7919u ^
                                              k.program * 31u ^ (k.wireframe ? 1u : 0u));
        }
    };
    struct WireframeRecord
    {
        std::shared_ptr<BufferAttribute> index;
        std::uint64_t sourceId = 0;
        std::uint32_t sourceVersion = 0;
        std::size_t sourceCount = 0;
    };
    struct TextureRecord
    {
        unsigned name = 0;
        std::uint32_t version = 0;
        bool unusable = false;
        // Storage of the last full upload, so that new data of the same shape is copied
        // into it instead of reallocating.
        int width = 0;
        int height = 0;
        int format = -1;
        int type = -1;
    };

    void setupVao(VaoRecord &record, const Renderable &object, BufferGeometry &geometry,
                  const GlProgram &program, BufferAttribute *index);
    BufferAttribute *wireframeIndex(BufferGeometry &geometry);
    void uploadTexture(Texture &texture, TextureRecord &record);
    void freeResource(std::uint64_t id);

    QOpenGLExtraFunctions &m_gl;
    GlRendererInfo &m_info;
    bool m_gles;
    std::shared_ptr<DisposalQueue> m_queue = std::make_shared<DisposalQueue>();
    std::unordered_map<std::uint64_t, BufferRecord> m_buffers;
    std::unordered_map<VaoKey, VaoRecord, VaoKeyHash> m_vaos;
    std::unordered_map<std::uint64_t, WireframeRecord> m_wireframes;
    std::unordered_map<std::uint64_t, TextureRecord> m_textures;
    std::unordered_map<std::uint64_t, TargetRecord> m_targets;
};

} // namespace scene
