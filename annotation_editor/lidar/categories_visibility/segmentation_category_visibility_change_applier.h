#pragma once

#include <QWidget>

namespace annotation_editor {

class LidarDataMeshManager;
class SegmentationCategoriesVisibilityCubit;

// Wraps a part of the 3D area and hands every new category visibility state to the point-cloud
// manager. The holder and the manager must outlive it.
class SegmentationCategoryVisibilityChangeApplier final : public QWidget
{
    Q_OBJECT

public:
    SegmentationCategoryVisibilityChangeApplier(SegmentationCategoriesVisibilityCubit &cubit,
                                                LidarDataMeshManager &manager, QWidget *child,
                                                QWidget *parent = nullptr);
};

} // namespace annotation_editor
