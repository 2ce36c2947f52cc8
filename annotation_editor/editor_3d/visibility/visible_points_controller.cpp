#include "annotation_editor/editor_3d/visibility/visible_points_controller.h"

#include "annotation_editor/editor_3d/visibility/lidar_frames_repository.h"
#include "kestrum_telemetry/kestrum_telemetry_logger.h"

#include <QPointer>
#include <QTimer>

#include <algorithm>

namespace annotation_editor {

void VisiblePointsController::addListener(LayersStructureChangeListener *listener)
{
    m_listeners.push_back(listener);
}

void VisiblePointsController::removeListener(LayersStructureChangeListener *listener)
{
    std::erase(m_listeners, listener);
}

void VisiblePointsController::showLayerAndNotify(const FramePointsLayerPtr &layer)
{
    showLayersAndNotify({layer}, true);
}

void VisiblePointsController::showLayersAndNotify(const std::vector<FramePointsLayerPtr> &layers,
                                                  bool mustCreate)
{
    if (layers.empty())
        return;
    for (const auto &layer : layers) {
        if (mustCreate) {
            m_layers.push_back(layer);
            layer->setVisible(!m_hiddenFrameKeys.contains(layer->key()));
        } else {
            layer->setVisible(true);
        }
    }
    const auto listeners = m_listeners;
    for (auto *listener : listeners)
        listener->onLayersShown(layers);
}

void VisiblePointsController::hideLayersAndNotify(const std::vector<FramePointsLayerPtr> &layers)
{
    if (layers.empty())
        return;
    for (const auto &layer : layers)
        layer->setVisible(false);
    const auto listeners = m_listeners;
    for (auto *listener : listeners)
        listener->onLayersHidden(layers);
}

FramesBasedVisiblePointsController::FramesBasedVisiblePointsController(FramesRepository &repository,
                                                                       QObject *parent)
    : VisiblePointsController(parent), m_repository(repository)
{
    const auto available = repository.getAvailableFrames();
    m_knownFrames.insert(available.begin(), available.end());
    loadDataAndAddLayers({m_knownFrames.begin(), m_knownFrames.end()});
    connect(&repository, &FramesRepository::newFrames, this,
            &FramesBasedVisiblePointsController::onNewFrames);
}

void FramesBasedVisiblePointsController::onNewFrames(const QList<LidarFrameOverview> &overviews)
{
    std::vector<LidarFrameOverview> added;
    for (const auto &overview : overviews) {
        if (m_knownFrames.insert(overview).second)
            added.push_back(overview);
    }
    if (!added.empty())
        loadDataAndAddLayers(added);
}

void FramesBasedVisiblePointsController::loadDataAndAddLayers(
    const std::vector<LidarFrameOverview> &overviews)
{
    if (overviews.empty())
        return;
    // Looked up after the current event-loop turn, in request order.
    QPointer self(this);
    QTimer::singleShot(0, this, [self, overviews] {
        if (!self)
            return;
        for (const auto &overview : overviews) {
            try {
                self->showLayerAndNotify(
                    std::make_shared<FramePointsLayer>(self->m_repository.getFrame(overview)));
            } catch (const std::exception &error) {
                kestrum::telemetry::debugPrintException(error);
            }
        }
        Q_EMIT self->layersLoaded();
    });
}

void FramesBasedVisiblePointsController::onFramesVisibilityChanged(
    const kestrum::common::FrameIndexInSequenceBasedList<kestrum::common::FrameVisibility>
        &visibility)
{
    std::vector<FramePointsLayerPtr> toHide;
    std::vector<FramePointsLayerPtr> toShow;
    for (const auto &layer : layers()) {
        const int index = layer->frameKey().index;
        const bool shouldBeVisible =
            visibility.containsIndex(index) &&
            visibility.getAtFrameIndex(index) == kestrum::common::FrameVisibility::visible;
        if (shouldBeVisible == layer->visible())
            continue;
        (shouldBeVisible ? toShow : toHide).push_back(layer);
    }
    hideLayersAndNotify(toHide);
    showLayersAndNotify(toShow);
}

} // namespace annotation_editor
