#include "annotation_editor/lidar/categories_visibility/segmentation_category_visibility_change_applier.h"

#include "annotation_editor/lidar/categories_visibility/segmentation_categories_visibility_cubit.h"
#include "annotation_editor/lidar/utils/lidar_data_mesh_manager.h"
#include "kestrum_core/utils/production_print.h"

#include <QVBoxLayout>

#include <exception>

namespace annotation_editor {

SegmentationCategoryVisibilityChangeApplier::SegmentationCategoryVisibilityChangeApplier(
    SegmentationCategoriesVisibilityCubit &cubit, LidarDataMeshManager &manager, QWidget *child,
    QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (child)
        layout->addWidget(child);
    cubit.listen(this, [&manager](const SegmentationCategoriesVisibilityState &state) {
        try {
            manager.onCategoriesVisibilityChanged(state.visibilityByCategory);
        } catch (const std::exception &error) {
            kestrum::core::productionPrint(
                QStringLiteral("SegmentationCategoryVisibilityChangeApplier: %1")
                    .arg(QString::fromUtf8(error.what())));
        }
    });
}

} // namespace annotation_editor
