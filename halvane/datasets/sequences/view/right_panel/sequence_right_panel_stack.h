#pragma once

#include "halvane/datasets/sequence_url/dataset_sequence_detail_page_mode.h"

#include <QStackedWidget>

#include <functional>

namespace halvane::sequences {

enum class RightPanelSelectedView;
class RightPanelSelectedViewCubit;

// The tab of the side panel's labels view.
enum class EditorSidePanelLabelsViewTab { cuboid, polyline, segmentation };

// The labels view's tab for a page mode: polyline in the polylines editor, cuboid in the cuboid
// modes, else the dataset's default (cuboid for "sf-bev" slugs, polyline for "lane-bev",
// segmentation otherwise).
[[nodiscard]] EditorSidePanelLabelsViewTab
labelsViewTabForPageMode(DatasetSequenceDetailPageMode mode, const QString &datasetSlug);

// The right panel's views in one stack, each built once and kept alive (so a view keeps its
// scroll position and state); the selected view's page is shown. The builder gives each view's
// content (a placeholder page where it gives none).
class SequenceViewerRightPanelStack final : public QStackedWidget
{
    Q_OBJECT

public:
    using ViewBuilder = std::function<QWidget *(RightPanelSelectedView view, QWidget *parent)>;

    SequenceViewerRightPanelStack(RightPanelSelectedViewCubit &selectedView,
                                  const ViewBuilder &builder, QWidget *parent = nullptr);

private:
    RightPanelSelectedViewCubit &m_selectedView;
};

} // namespace halvane::sequences
