#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace scene {
class GlRenderer;
}

namespace annotation_editor {

class EditorReportSink;

// GL_BLEND, the capability the point-data conversion pass switches off for itself.
inline constexpr unsigned kGlBlendCapability = 0x0BE2;

// The three places an answer about a GL capability can come from, asked in this order. Each
// throws when it cannot answer; the next one is asked only then.
struct GlCapabilitySources
{
    // The native GL library's glIsEnabled for the renderer's context: above 0 means enabled.
    std::function<int(unsigned capability)> native;
    // The context object's own isEnabled.
    std::function<bool(unsigned capability)> context;
    // The renderer's cached GL state: the stored value, false when none is stored.
    std::function<bool(unsigned capability)> cached;
    // How the failure log names the context and its handle.
    QString contextText;
    QString handleText;
};

// Whether the capability is enabled, from the first source that answers; none when no source
// answers (that is logged once per call as an error). Callers treat only true as enabled.
[[nodiscard]] std::optional<bool> isCapabilityEnabled(const GlCapabilitySources &sources,
                                                      unsigned capability,
                                                      EditorReportSink &reports);

// The same for a renderer: the GL queries run only while the renderer's context is current
// (otherwise they count as failed and the cached state answers).
[[nodiscard]] std::optional<bool> isCapabilityEnabled(scene::GlRenderer &renderer,
                                                      unsigned capability = kGlBlendCapability);
[[nodiscard]] std::optional<bool>
isCapabilityEnabled(scene::GlRenderer &renderer, unsigned capability, EditorReportSink &reports);

} // namespace annotation_editor
