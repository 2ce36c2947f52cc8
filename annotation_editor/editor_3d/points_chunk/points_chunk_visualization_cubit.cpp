#include "annotation_editor/editor_3d/points_chunk/points_chunk_visualization_cubit.h"

#include "kestrum_common/utils/tree_provider.h"

#include <QWidget>

namespace annotation_editor {

PointsChunkVisualizationCubit::PointsChunkVisualizationCubit(
    std::optional<kestrum::common::Box3> pointsChunkBox, QObject *parent)
    : Cubit(PointsChunkVisualizationCubitState{PointsChunkBoxVisualizationMode::edgesOnly,
                                               std::move(pointsChunkBox)},
            parent)
{}

void PointsChunkVisualizationCubit::onVisualizationModeChanged(PointsChunkBoxVisualizationMode mode)
{
    auto next = state();
    next.mode = mode;
    emit(std::move(next));
}

PointsChunkBoxVisualizationCubitIntegrationView::PointsChunkBoxVisualizationCubitIntegrationView(
    QWidget &host, std::optional<kestrum::common::Box3> pointsChunkBox,
    PointsChunkBox3dContentManager &manager)
    : QObject(&host),
      m_cubit(std::make_unique<PointsChunkVisualizationCubit>(std::move(pointsChunkBox))),
      m_manager(&manager), m_lastMode(m_cubit->state().mode)
{
    kestrum::common::provideToTree<PointsChunkVisualizationCubit>(host, m_cubit.get());
    m_cubit->listen(this, [this](const PointsChunkVisualizationCubitState &state) {
        if (state.mode == m_lastMode)
            return;
        m_lastMode = state.mode;
        m_manager->changeVisualizationMode(state.mode);
    });
}

PointsChunkBoxVisualizationCubitIntegrationView::~PointsChunkBoxVisualizationCubitIntegrationView()
{
    m_cubit->close();
}

} // namespace annotation_editor
