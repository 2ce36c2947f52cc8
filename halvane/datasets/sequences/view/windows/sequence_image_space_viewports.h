#pragma once

#include "halvane/common/utils/debouncer.h"
#include "halvane/datasets/sequence_url/image_space_viewports_params_serializer.h"

#include <QRectF>

#include <functional>

namespace halvane::sequences {

// The camera image parts shown in the image-space windows, reported to the host in batches:
// 500 ms after the last change, every camera changed meanwhile in one call; the map is then
// emptied, so a rebuilt window starts without a stored viewport.
class SequenceImageSpaceViewports final
{
public:
    static constexpr std::chrono::milliseconds kReportDebounce{500};

    SequenceImageSpaceViewports(kestrum::core::Clock &clock, CameraViewports initial,
                                std::function<void(const CameraViewports &)> report);

    void onViewportChanged(const kestrum::common::CameraSensorId &camera, const QRectF &viewport);
    // Replaces the whole map (a quality issue with stored viewports).
    void replaceAll(CameraViewports viewports) { m_viewports = std::move(viewports); }

    [[nodiscard]] std::optional<QRectF>
    viewportOf(const kestrum::common::CameraSensorId &camera) const;
    [[nodiscard]] const CameraViewports &viewports() const { return m_viewports; }

private:
    CameraViewports m_viewports;
    std::function<void(const CameraViewports &)> m_report;
    Debouncer m_debouncer;
};

} // namespace halvane::sequences
