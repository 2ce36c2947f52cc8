#include "halvane/datasets/sequences/view/windows/sequence_image_space_viewports.h"

namespace halvane::sequences {

SequenceImageSpaceViewports::SequenceImageSpaceViewports(
    kestrum::core::Clock &clock, CameraViewports initial,
    std::function<void(const CameraViewports &)> report)
    : m_viewports(std::move(initial)), m_report(std::move(report)),
      m_debouncer(clock, kReportDebounce)
{}

void SequenceImageSpaceViewports::onViewportChanged(const kestrum::common::CameraSensorId &camera,
                                                    const QRectF &viewport)
{
    bool replaced = false;
    for (auto &entry : m_viewports) {
        if (entry.first == camera) {
            entry.second = viewport;
            replaced = true;
        }
    }
    if (!replaced)
        m_viewports.append({camera, viewport});
    m_debouncer.call([this] {
        if (m_report)
            m_report(m_viewports);
        m_viewports.clear();
    });
}

std::optional<QRectF>
SequenceImageSpaceViewports::viewportOf(const kestrum::common::CameraSensorId &camera) const
{
    for (const auto &entry : m_viewports) {
        if (entry.first == camera)
            return entry.second;
    }
    return std::nullopt;
}

} // namespace halvane::sequences
