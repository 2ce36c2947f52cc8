#pragma once

#include "kestrum_core/state/state_holder.h"

#include <QWidget>

#include <Eigen/Core>

namespace annotation_editor {

class FramesBasedVisiblePointsController;
class Viewer3dControllerCubit;

// Wraps a child of the 3D viewer and follows the viewer controller's camera position (x, y or
// z moved). The points controller needs nothing on a camera move today, so the reaction is
// empty and the wrapper only passes its child through: it is laid out in place and painted as
// it is. The controllers must outlive the wrapper.
class VisiblePointsControllerCameraChangesNotifier final : public QWidget
{
    Q_OBJECT

public:
    VisiblePointsControllerCameraChangesNotifier(
        QWidget *child, Viewer3dControllerCubit &viewerController,
        FramesBasedVisiblePointsController &visiblePointsController, QWidget *parent = nullptr);
    ~VisiblePointsControllerCameraChangesNotifier() override;

    [[nodiscard]] QWidget *child() const { return m_child; }
    [[nodiscard]] FramesBasedVisiblePointsController &visiblePointsController() const
    {
        return m_visiblePointsController;
    }

private:
    void onCameraPositionChanged();

    QWidget *m_child;
    FramesBasedVisiblePointsController &m_visiblePointsController;
    Eigen::Vector3d m_lastCameraPosition;
    kestrum::core::Subscription m_subscription;
};

} // namespace annotation_editor
