#include "annotation_editor/common/gl_renderer_capabilities.h"

#include "annotation_editor/editor/editor_report_sink.h"

#include "scene/gl/gl_renderer.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>

#include <stdexcept>

namespace annotation_editor {
namespace {

QOpenGLContext &currentRendererContext(const scene::GlRenderer &renderer)
{
    QOpenGLContext *context = renderer.context();
    if (!context || QOpenGLContext::currentContext() != context)
        throw std::logic_error("The renderer's GL context is not current");
    return *context;
}

} // namespace

std::optional<bool> isCapabilityEnabled(const GlCapabilitySources &sources, unsigned capability,
                                        EditorReportSink &reports)
{
    try {
        return sources.native(capability) > 0;
    } catch (...) {
    }
    try {
        return sources.context(capability);
    } catch (...) {
    }
    try {
        return sources.cached(capability);
    } catch (...) {
    }
    reports.reportError(QStringLiteral("Capability check failed. Research more. Context: ") +
                        sources.contextText + QStringLiteral(". GL: ") + sources.handleText);
    return std::nullopt;
}

std::optional<bool> isCapabilityEnabled(scene::GlRenderer &renderer, unsigned capability)
{
    return isCapabilityEnabled(renderer, capability, *telemetryReportSink());
}

std::optional<bool> isCapabilityEnabled(scene::GlRenderer &renderer, unsigned capability,
                                        EditorReportSink &reports)
{
    GlCapabilitySources sources;
    sources.native = [&renderer](unsigned asked) -> int {
        QOpenGLContext &context = currentRendererContext(renderer);
        using IsEnabled = unsigned char (*)(unsigned);
        const auto isEnabled =
            reinterpret_cast<IsEnabled>(context.getProcAddress(QByteArrayLiteral("glIsEnabled")));
        if (!isEnabled)
            throw std::runtime_error("glIsEnabled is not resolvable");
        return isEnabled(asked);
    };
    sources.context = [&renderer](unsigned asked) -> bool {
        QOpenGLContext &context = currentRendererContext(renderer);
        return context.functions()->glIsEnabled(asked) == GL_TRUE;
    };
    sources.cached = [&renderer](unsigned asked) -> bool {
        return renderer.cachedCapability(asked).value_or(false);
    };
    if (const QOpenGLContext *context = renderer.context()) {
        const QSurfaceFormat format = context->format();
        sources.contextText =
            QStringLiteral("%1 %2.%3")
                .arg(context->isOpenGLES() ? QStringLiteral("OpenGL ES") : QStringLiteral("OpenGL"))
                .arg(format.majorVersion())
                .arg(format.minorVersion());
        sources.handleText = QStringLiteral("0x%1").arg(reinterpret_cast<quintptr>(context), 0, 16);
    } else {
        sources.contextText = QStringLiteral("none");
        sources.handleText = QStringLiteral("none");
    }
    return isCapabilityEnabled(sources, capability, reports);
}

} // namespace annotation_editor
