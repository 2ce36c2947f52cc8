#pragma once

#include "annotation_editor/editor_3d/points_chunk/points_chunk_box_3d_content_manager.h"

#include "kestrum_core/state/cubit.h"

#include <QObject>

#include <memory>
#include <optional>

class QWidget;

namespace annotation_editor {

struct PointsChunkVisualizationCubitState
{
    PointsChunkBoxVisualizationMode mode = PointsChunkBoxVisualizationMode::edgesOnly;
    std::optional<kestrum::common::Box3> pointsChunkBox;

    bool operator==(const PointsChunkVisualizationCubitState &) const = default;
};

// The chunk box style the user picked in the chunk box menu.
class PointsChunkVisualizationCubit final
    : public kestrum::core::Cubit<PointsChunkVisualizationCubitState>
{
public:
    static constexpr const char *kProvidedKey = "annotation_editor.PointsChunkVisualizationCubit";

    explicit PointsChunkVisualizationCubit(std::optional<kestrum::common::Box3> pointsChunkBox,
                                           QObject *parent = nullptr);

    void onVisualizationModeChanged(PointsChunkBoxVisualizationMode mode);
};

// Provides a chunk visualization state holder to the widgets below its host (closed with this
// object) and hands every changed mode to the chunk box manager, which outlives it.
class PointsChunkBoxVisualizationCubitIntegrationView final : public QObject
{
public:
    PointsChunkBoxVisualizationCubitIntegrationView(
        QWidget &host, std::optional<kestrum::common::Box3> pointsChunkBox,
        PointsChunkBox3dContentManager &manager);
    ~PointsChunkBoxVisualizationCubitIntegrationView() override;

    [[nodiscard]] PointsChunkVisualizationCubit &cubit() const { return *m_cubit; }

private:
    std::unique_ptr<PointsChunkVisualizationCubit> m_cubit;
    PointsChunkBox3dContentManager *m_manager;
    PointsChunkBoxVisualizationMode m_lastMode;
};

} // namespace annotation_editor
