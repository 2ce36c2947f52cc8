#include "halvane/datasets/sequences/view/widgets/camera_images_cache_integration_view.h"

#include "halvane/datasets/sequences/cubit/lidar_sequence_data_loader_cubit.h"
#include "halvane/datasets/sequences/data/camera_images_cache.h"

#include <QVBoxLayout>

namespace halvane::sequences {

CameraImagesCacheIntegrationView::CameraImagesCacheIntegrationView(
    QWidget *child, LidarSequenceDataLoaderCubit *loader, int framesBefore, int framesAfter,
    bool loadAllFrames, QWidget *parent)
    : QWidget(parent), m_loader(loader), m_framesBefore(framesBefore), m_framesAfter(framesAfter),
      m_loadAllFrames(loadAllFrames)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (child)
        layout->addWidget(child);
}

CameraImagesCacheIntegrationView::~CameraImagesCacheIntegrationView() = default;

void CameraImagesCacheIntegrationView::showEvent(QShowEvent *event)
{
    if (!m_cache)
        m_cache = std::make_unique<CameraImagesCache>();
    QWidget::showEvent(event);
}

} // namespace halvane::sequences
