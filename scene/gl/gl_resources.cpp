#include "scene/gl/gl_resources.h"

#include "scene/core/buffer_geometry.h"
#include "scene/core/render_target.h"
#include "scene/core/texture.h"
#include "scene/gl/gl_program.h"
#include "scene/objects/instanced_mesh.h"

#include <QOpenGLExtraFunctions>
#include <QtDebug>

#include <algorithm>
#include <cstring>

namespace scene {

namespace {

GLenum glAttributeType(AttributeType type)
{
    switch (type) {
    case AttributeType::Float32:
        return GL_FLOAT;
    case AttributeType::HalfFloat:
        return GL_HALF_FLOAT;
    case AttributeType::Int8:
        return GL_BYTE;
    case AttributeType::UInt8:
        return GL_UNSIGNED_BYTE;
    case AttributeType::Int16:
        return GL_SHORT;
    case AttributeType::UInt16:
        return GL_UNSIGNED_SHORT;
    case AttributeType::Int32:
        return GL_INT;
    case AttributeType::UInt32:
        return GL_UNSIGNED_INT;
    }
    return GL_FLOAT;
}

bool isIntegerType(AttributeType type)
{
    return type != AttributeType::Float32 && type != AttributeType::HalfFloat;
}

GLenum glFilter(TextureFilter filter)
{
    switch (filter) {
    case TextureFilter::Nearest:
        return GL_NEAREST;
    case TextureFilter::Linear:
        return GL_LINEAR;
    case TextureFilter::LinearMipmapLinear:
        return GL_LINEAR_MIPMAP_LINEAR;
    }
    return GL_LINEAR;
}

GLenum glWrap(TextureWrap wrap)
{
    switch (wrap) {
    case TextureWrap::ClampToEdge:
        return GL_CLAMP_TO_EDGE;
    case TextureWrap::Repeat:
        return GL_REPEAT;
    case TextureWrap::MirroredRepeat:
        return GL_MIRRORED_REPEAT;
    }
    return GL_CLAMP_TO_EDGE;
}

struct TexelFormat
{
    GLenum internalFormat;
    GLenum format;
    GLenum type;
};

TexelFormat texelFormat(TextureFormat format, TextureDataType type)
{
    static constexpr GLenum kFormats[] = {GL_RED, GL_RG, GL_RGB, GL_RGBA};
    static constexpr GLenum kBytes[] = {GL_R8, GL_RG8, GL_RGB8, GL_RGBA8};
    static constexpr GLenum kHalves[] = {GL_R16F, GL_RG16F, GL_RGB16F, GL_RGBA16F};
    static constexpr GLenum kFloats[] = {GL_R32F, GL_RG32F, GL_RGB32F, GL_RGBA32F};
    const auto i = static_cast<std::size_t>(format);
    switch (type) {
    case TextureDataType::UnsignedByte:
        return {kBytes[i], kFormats[i], GL_UNSIGNED_BYTE};
    case TextureDataType::HalfFloat:
        return {kHalves[i], kFormats[i], GL_HALF_FLOAT};
    case TextureDataType::Float:
        return {kFloats[i], kFormats[i], GL_FLOAT};
    }
    return {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE};
}

} // namespace

GlResources::GlResources(QOpenGLExtraFunctions &gl, GlRendererInfo &info, bool gles)
    : m_gl(gl), m_info(info), m_gles(gles)
{}

GlResources::~GlResources() = default;

void GlResources::processDisposals()
{
    if (m_queue->ids.empty())
        return;
    std::vector<std::uint64_t> ids;
    ids.swap(m_queue->ids);
    for (const std::uint64_t id : ids)
        freeResource(id);
}

void GlResources::freeResource(std::uint64_t id)
{
    if (const auto it = m_buffers.find(id); it != m_buffers.end()) {
        m_gl.glDeleteBuffers(1, &it->second.name);
        m_buffers.erase(it);
        --m_info.liveBuffers;
    }
    m_wireframes.erase(id);
    if (const auto it = m_textures.find(id); it != m_textures.end()) {
        if (it->second.name)
            m_gl.glDeleteTextures(1, &it->second.name);
        m_textures.erase(it);
        --m_info.liveTextures;
    }
    if (const auto it = m_targets.find(id); it != m_targets.end()) {
        m_gl.glDeleteFramebuffers(1, &it->second.framebuffer);
        m_gl.glDeleteTextures(1, &it->second.colorTexture);
        if (it->second.depthBuffer)
            m_gl.glDeleteRenderbuffers(1, &it->second.depthBuffer);
        m_targets.erase(it);
        --m_info.liveRenderTargets;
    }
    // Vertex arrays that name the resource (as geometry, instanced object or bound buffer).
    for (auto it = m_vaos.begin(); it != m_vaos.end();) {
        const VaoRecord &record = it->second;
        const bool uses = it->first.geometry == id || it->first.object == id ||
                          record.index.attributeId == id ||
                          std::any_of(record.bindings.begin(), record.bindings.end(),
                                      [&](const VaoBinding &b) { return b.attributeId == id; });
        if (uses) {
            m_gl.glDeleteVertexArrays(1, &record.vao);
            it = m_vaos.erase(it);
        } else {
            ++it;
        }
    }
}

void GlResources::releaseAll()
{
    for (auto &[id, record] : m_buffers)
        m_gl.glDeleteBuffers(1, &record.name);
    for (auto &[key, record] : m_vaos)
        m_gl.glDeleteVertexArrays(1, &record.vao);
    for (auto &[id, record] : m_textures) {
        if (record.name)
            m_gl.glDeleteTextures(1, &record.name);
    }
    for (auto &[id, record] : m_targets) {
        m_gl.glDeleteFramebuffers(1, &record.framebuffer);
        m_gl.glDeleteTextures(1, &record.colorTexture);
        if (record.depthBuffer)
            m_gl.glDeleteRenderbuffers(1, &record.depthBuffer);
    }
    m_buffers.clear();
    m_vaos.clear();
    m_wireframes.clear();
    m_textures.clear();
    m_targets.clear();
    m_queue->ids.clear();
    m_info.liveBuffers = m_info.liveTextures = m_info.liveRenderTargets = 0;
}

unsigned GlResources::buffer(BufferAttribute &attribute)
{
    auto [it, created] = m_buffers.try_emplace(attribute.id());
    BufferRecord &record = it->second;
    if (created) {
        m_gl.glGenBuffers(1, &record.name);
        attribute.attachDisposalQueue(m_queue);
        ++m_info.liveBuffers;
    } else if (record.version == attribute.version()) {
        return record.name;
    }
    // GL_COPY_WRITE_BUFFER is no vertex-array state, so uploads never disturb a bound VAO.
    m_gl.glBindBuffer(GL_COPY_WRITE_BUFFER, record.name);
    const auto bytes = attribute.bytes();
    if (created || record.bytes != bytes.size()) {
        m_gl.glBufferData(GL_COPY_WRITE_BUFFER, static_cast<GLsizeiptr>(bytes.size()), bytes.data(),
                          attribute.dynamic() ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
        record.bytes = bytes.size();
    } else if (!bytes.empty()) {
        m_gl.glBufferSubData(GL_COPY_WRITE_BUFFER, 0, static_cast<GLsizeiptr>(bytes.size()),
                             bytes.data());
    }
    m_gl.glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
    record.version = attribute.version();
    ++m_info.bufferUploads;
    m_info.bufferUploadBytes += bytes.size();
    return record.name;
}

BufferAttribute *GlResources::wireframeIndex(BufferGeometry &geometry)
{
    const BufferAttribute *source =
        geometry.index() ? geometry.index() : geometry.attribute("position");
    if (!source)
        return nullptr;
    WireframeRecord &record = m_wireframes[geometry.id()];
    if (record.index && record.sourceId == source->id() &&
        record.sourceVersion == source->version() && record.sourceCount == source->count())
        return record.index.get();
    const std::size_t triangles = source->count() / 3;
    auto index = std::make_shared<BufferAttribute>(AttributeType::UInt32, 1, triangles * 6);
    auto out = index->values<std::uint32_t>();
    for (std::size_t t = 0; t < triangles; ++t) {
        std::uint32_t v[3];
        for (int k = 0; k < 3; ++k)
            v[k] = geometry.index() ? source->indexAt(t * 3 + k)
                                    : static_cast<std::uint32_t>(t * 3 + k);
        const std::uint32_t edges[6] = {v[0], v[1], v[1], v[2], v[2], v[0]};
        std::copy(std::begin(edges), std::end(edges), out.begin() + t * 6);
    }
    geometry.attachDisposalQueue(m_queue);
    record = {std::move(index), source->id(), source->version(), source->count()};
    return record.index.get();
}

GlResources::DrawBinding GlResources::bind(const Renderable &object, BufferGeometry &geometry,
                                           const GlProgram &program, bool wireframe)
{
    const bool instanced = object.kind() == ObjectKind::InstancedMesh;
    const VaoKey key{geometry.id(), program.id(), instanced ? object.id() : 0, wireframe};
    auto [it, created] = m_vaos.try_emplace(key);
    VaoRecord &record = it->second;
    if (created) {
        m_gl.glGenVertexArrays(1, &record.vao);
        geometry.attachDisposalQueue(m_queue);
    }
    BufferAttribute *index = wireframe ? wireframeIndex(geometry) : geometry.index();
    bool stale = created || record.layoutVersion != geometry.layoutVersion() ||
                 record.index.attribute != index;
    if (instanced && !stale) {
        // The instance colour attribute may appear after the first draw.
        const auto &mesh = static_cast<const InstancedMesh &>(object);
        for (const VaoBinding &binding : record.bindings) {
            if (binding.awaitsInstanceColor && mesh.instanceColor())
                stale = true;
        }
    }
    // Upload what changed; a buffer made anew (after a disposal) needs the VAO set up again.
    if (!stale) {
        for (VaoBinding &binding : record.bindings) {
            if (binding.attribute && buffer(*binding.attribute) != binding.buffer)
                stale = true;
        }
        if (index && buffer(*index) != record.index.buffer)
            stale = true;
    }
    if (stale)
        setupVao(record, object, geometry, program, index);
    return record.draw;
}

void GlResources::setupVao(VaoRecord &record, const Renderable &object, BufferGeometry &geometry,
                           const GlProgram &program, BufferAttribute *index)
{
    record.layoutVersion = geometry.layoutVersion();
    record.bindings.clear();
    m_gl.glBindVertexArray(record.vao);
    const InstancedMesh *instanced = object.kind() == ObjectKind::InstancedMesh
                                         ? static_cast<const InstancedMesh *>(&object)
                                         : nullptr;
    for (const ProgramAttribute &input : program.attributes()) {
        BufferAttribute *attribute = geometry.attribute(input.name);
        if (!attribute && instanced) {
            if (input.name == "instanceMatrix")
                attribute = &instanced->instanceMatrix();
            else if (input.name == "instanceColor")
                attribute = instanced->instanceColor();
        }
        if (!attribute) {
            for (int slot = 0; slot < input.locationCount; ++slot)
                m_gl.glDisableVertexAttribArray(static_cast<GLuint>(input.location + slot));
            // Remember the gap so that an instance colour added later rebuilds the VAO.
            record.bindings.push_back({nullptr, 0, 0, input.name == "instanceColor"});
            continue;
        }
        const unsigned name = buffer(*attribute);
        record.bindings.push_back({attribute, attribute->id(), name, false});
        m_gl.glBindBuffer(GL_ARRAY_BUFFER, name);
        const GLenum type = glAttributeType(attribute->type());
        const int itemSize = attribute->itemSize();
        const GLsizei stride =
            static_cast<GLsizei>(itemSize * attributeTypeSize(attribute->type()));
        const int perSlot = input.locationCount > 1 ? itemSize / input.locationCount : itemSize;
        for (int slot = 0; slot < input.locationCount; ++slot) {
            const auto location = static_cast<GLuint>(input.location + slot);
            const auto offset =
                static_cast<std::uintptr_t>(slot * perSlot * attributeTypeSize(attribute->type()));
            m_gl.glEnableVertexAttribArray(location);
            if (input.integer && isIntegerType(attribute->type()))
                m_gl.glVertexAttribIPointer(location, std::clamp(perSlot, 1, 4), type, stride,
                                            reinterpret_cast<const void *>(offset));
            else
                m_gl.glVertexAttribPointer(location, std::clamp(perSlot, 1, 4), type,
                                           attribute->normalized() ? GL_TRUE : GL_FALSE, stride,
                                           reinterpret_cast<const void *>(offset));
            m_gl.glVertexAttribDivisor(location, static_cast<GLuint>(attribute->divisor()));
        }
    }
    record.draw = DrawBinding{record.vao, 0, 0};
    record.index = {};
    if (index) {
        const unsigned name = buffer(*index);
        m_gl.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, name);
        record.index = {index, index->id(), name};
        switch (index->type()) {
        case AttributeType::UInt8:
            record.draw.indexType = GL_UNSIGNED_BYTE;
            break;
        case AttributeType::UInt16:
            record.draw.indexType = GL_UNSIGNED_SHORT;
            break;
        default:
            record.draw.indexType = GL_UNSIGNED_INT;
            break;
        }
        record.draw.indexSize = static_cast<unsigned>(attributeTypeSize(index->type()));
    } else {
        m_gl.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    }
    m_gl.glBindVertexArray(0);
    m_gl.glBindBuffer(GL_ARRAY_BUFFER, 0);
}

unsigned GlResources::texture(Texture &texture)
{
    if (texture.renderTargetId()) {
        const auto it = m_targets.find(texture.renderTargetId());
        return it == m_targets.end() ? 0 : it->second.colorTexture;
    }
    auto [it, created] = m_textures.try_emplace(texture.id());
    TextureRecord &record = it->second;
    if (created) {
        texture.attachDisposalQueue(m_queue);
        ++m_info.liveTextures;
    }
    if (record.version != texture.version()) {
        record.version = texture.version();
        uploadTexture(texture, record);
    }
    return record.unusable ? 0 : record.name;
}

void GlResources::uploadTexture(Texture &texture, TextureRecord &record)
{
    record.unusable = false;
    if (!record.name)
        m_gl.glGenTextures(1, &record.name);
    m_gl.glBindTexture(GL_TEXTURE_2D, record.name);
    m_gl.glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    bool mipmapped = texture.minFilter == TextureFilter::LinearMipmapLinear;
    if (texture.isCompressed()) {
        record.width = record.height = 0;
        GLint formatCount = 0;
        m_gl.glGetIntegerv(GL_NUM_COMPRESSED_TEXTURE_FORMATS, &formatCount);
        std::vector<GLint> formats(static_cast<std::size_t>(std::max(formatCount, 0)));
        if (formatCount > 0)
            m_gl.glGetIntegerv(GL_COMPRESSED_TEXTURE_FORMATS, formats.data());
        if (std::find(formats.begin(), formats.end(),
                      static_cast<GLint>(texture.compressedFormat())) == formats.end()) {
            qWarning("scene: compressed texture format 0x%x is not supported by this GL",
                     texture.compressedFormat());
            record.unusable = true;
            return;
        }
        const auto &levels = texture.compressedLevels();
        for (std::size_t level = 0; level < levels.size(); ++level) {
            m_gl.glCompressedTexImage2D(
                GL_TEXTURE_2D, static_cast<GLint>(level), texture.compressedFormat(),
                levels[level].width, levels[level].height, 0,
                static_cast<GLsizei>(levels[level].data.size()), levels[level].data.data());
        }
        m_gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL,
                             static_cast<GLint>(levels.size() - 1));
        mipmapped = false;
    } else {
        const TexelFormat f = texelFormat(texture.format(), texture.type());
        const auto data = texture.data();
        const std::size_t rowBytes = static_cast<std::size_t>(texture.width()) *
                                     textureChannelCount(texture.format()) *
                                     textureTypeSize(texture.type());
        const bool sameShape = record.width == texture.width() &&
                               record.height == texture.height() &&
                               record.format == static_cast<int>(texture.format()) &&
                               record.type == static_cast<int>(texture.type());
        std::vector<std::byte> flipped;
        const void *pixels = data.data();
        if (texture.flipY && texture.height() > 1) {
            flipped.resize(data.size());
            for (int row = 0; row < texture.height(); ++row)
                std::memcpy(flipped.data() + row * rowBytes,
                            data.data() + (texture.height() - 1 - row) * rowBytes, rowBytes);
            pixels = flipped.data();
        }
        if (sameShape) {
            m_gl.glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture.width(), texture.height(),
                                 f.format, f.type, pixels);
        } else {
            m_gl.glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(f.internalFormat),
                              texture.width(), texture.height(), 0, f.format, f.type, pixels);
            record.width = texture.width();
            record.height = texture.height();
            record.format = static_cast<int>(texture.format());
            record.type = static_cast<int>(texture.type());
        }
    }
    m_gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, glFilter(texture.minFilter));
    m_gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER,
                         texture.magFilter == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR);
    m_gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, glWrap(texture.wrapS));
    m_gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, glWrap(texture.wrapT));
    if (mipmapped)
        m_gl.glGenerateMipmap(GL_TEXTURE_2D);
    ++m_info.textureUploads;
}

const GlResources::TargetRecord *GlResources::renderTarget(RenderTarget &target)
{
    auto [it, created] = m_targets.try_emplace(target.id());
    TargetRecord &record = it->second;
    if (created) {
        target.attachDisposalQueue(m_queue);
        ++m_info.liveRenderTargets;
    }
    if (!created && record.version == target.version())
        return record.framebuffer ? &record : nullptr;
    if (record.framebuffer) {
        m_gl.glDeleteFramebuffers(1, &record.framebuffer);
        m_gl.glDeleteTextures(1, &record.colorTexture);
        if (record.depthBuffer)
            m_gl.glDeleteRenderbuffers(1, &record.depthBuffer);
        record = {};
    }
    record.version = target.version();
    const TexelFormat f = texelFormat(TextureFormat::RGBA, target.type());
    m_gl.glGenTextures(1, &record.colorTexture);
    m_gl.glBindTexture(GL_TEXTURE_2D, record.colorTexture);
    m_gl.glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(f.internalFormat), target.width(),
                      target.height(), 0, f.format, f.type, nullptr);
    const Texture &texture = *target.texture();
    m_gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                         texture.minFilter == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR);
    m_gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER,
                         texture.magFilter == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR);
    m_gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    m_gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    m_gl.glGenFramebuffers(1, &record.framebuffer);
    m_gl.glBindFramebuffer(GL_FRAMEBUFFER, record.framebuffer);
    m_gl.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                                record.colorTexture, 0);
    if (target.depthBuffer()) {
        m_gl.glGenRenderbuffers(1, &record.depthBuffer);
        m_gl.glBindRenderbuffer(GL_RENDERBUFFER, record.depthBuffer);
        m_gl.glRenderbufferStorage(
            GL_RENDERBUFFER, target.stencilBuffer() ? GL_DEPTH24_STENCIL8 : GL_DEPTH_COMPONENT24,
            target.width(), target.height());
        m_gl.glFramebufferRenderbuffer(GL_FRAMEBUFFER,
                                       target.stencilBuffer() ? GL_DEPTH_STENCIL_ATTACHMENT
                                                              : GL_DEPTH_ATTACHMENT,
                                       GL_RENDERBUFFER, record.depthBuffer);
    }
    const GLenum status = m_gl.glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        qWarning("scene: render target %dx%d is incomplete (0x%x)", target.width(), target.height(),
                 status);
        m_gl.glDeleteFramebuffers(1, &record.framebuffer);
        m_gl.glDeleteTextures(1, &record.colorTexture);
        if (record.depthBuffer)
            m_gl.glDeleteRenderbuffers(1, &record.depthBuffer);
        record.framebuffer = record.colorTexture = record.depthBuffer = 0;
        return nullptr;
    }
    return &record;
}

} // namespace scene
