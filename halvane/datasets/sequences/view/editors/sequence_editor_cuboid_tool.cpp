#include "halvane/datasets/sequences/view/editors/sequence_editor_cuboid_tool.h"

#include <annotation_editor/editor/lidar_universal_editor_cubit.h>
#include <annotation_editor/editor/widgets/lidar_canvas_figure_kinds.h>
#include <annotation_editor/editor/widgets/lidar_editor_tool_state_kinds.h>
#include <kestrum_telemetry/kestrum_telemetry_logger.h>

#include <stdexcept>

namespace halvane::sequences {

namespace {

const annotation_editor::LidarCuboidToolStateKind *
editorCuboidToolState(const annotation_editor::LidarUniversalEditorCubit &editor)
{
    return dynamic_cast<const annotation_editor::LidarCuboidToolStateKind *>(
        editor.state().activeFigureToolState.get());
}

} // namespace

SequenceEditorCuboidTool::SequenceEditorCuboidTool(
    annotation_editor::LidarUniversalEditorCubit &editor, LookAtCuboid lookAt)
    : m_editor(&editor), m_lookAt(std::move(lookAt))
{}

SequenceEditorCuboidTool::~SequenceEditorCuboidTool() = default;

const SequenceCuboidToolAccess::CuboidsByFrame *
SequenceEditorCuboidTool::selectedObjectCuboids() const
{
    if (!m_editor || !editorCuboidToolState(*m_editor))
        return nullptr;
    const auto &toolState = m_editor->state().activeFigureToolState;
    const auto *track = dynamic_cast<const annotation_editor::LidarCuboidTrackFigureKind *>(
        toolState->figure.get());
    if (!track)
        return nullptr;
    m_selected.clear();
    for (const auto &entry : track->cuboidTrack().frames)
        m_selected.insert_or_assign(entry.frameKey, entry.cuboid);
    return &m_selected;
}

std::optional<kestrum::common::LidarFrameKey> SequenceEditorCuboidTool::activeFrame() const
{
    if (!m_editor)
        return std::nullopt;
    const auto *toolState = editorCuboidToolState(*m_editor);
    if (!toolState)
        return std::nullopt;
    if (auto key = toolState->activeFrameKey())
        return key;
    return m_editor->activeFrame();
}

void SequenceEditorCuboidTool::makeActiveFrame(const kestrum::common::LidarFrameKey &key)
{
    if (!m_editor)
        return;
    try {
        m_editor->onActiveFrameChanged(key);
    } catch (const std::logic_error &error) {
        // The active tool state offers no frame change (a deactivated tool): nothing moves.
        kestrum::telemetry::debugPrintException(QString::fromUtf8(error.what()));
    }
}

bool SequenceEditorCuboidTool::focusCameraOnSelectedCuboid()
{
    if (!m_editor || !m_lookAt)
        return false;
    const auto *toolState = editorCuboidToolState(*m_editor);
    if (!toolState)
        return false;
    const auto cuboid = toolState->activeFrameCuboid();
    return cuboid && m_lookAt(*cuboid);
}

kestrum::core::StateHolder *SequenceEditorCuboidTool::changes() const
{
    return m_editor.data();
}

std::optional<SequenceSelectedCuboid> SequenceEditorCuboidTool::selectedCuboid(
    const std::optional<kestrum::common::LidarFrameKey> &frame) const
{
    const auto *cuboids = selectedObjectCuboids();
    if (!cuboids || cuboids->empty())
        return std::nullopt;
    SequenceSelectedCuboid selected;
    selected.trackingUid = cuboids->begin()->second.trackingUid();
    if (frame) {
        if (const auto found = cuboids->find(*frame); found != cuboids->end()) {
            CuboidWorldCorners corners;
            std::size_t index = 0;
            found->second.forEachPoint([&corners, &index](const auto &point) {
                if (index < corners.size())
                    corners[index++] = point.template cast<double>();
            });
            selected.cornersInSelectedFrame = corners;
        }
    }
    return selected;
}

} // namespace halvane::sequences
