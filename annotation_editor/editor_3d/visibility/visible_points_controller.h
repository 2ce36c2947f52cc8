#pragma once

#include "annotation_editor/editor_3d/visibility/frame_points_layer.h"
#include "kestrum_common/lidar/frame_index_in_sequence_based_list.h"
#include "kestrum_common/lidar/frame_visibility.h"

#include <QObject>
#include <QStringList>

#include <set>
#include <vector>

namespace annotation_editor {

class FramesRepository;

// Told about layers that were added or became visible, and layers that became hidden.
class LayersStructureChangeListener
{
public:
    virtual ~LayersStructureChangeListener() = default;
    virtual void onLayersShown(const std::vector<FramePointsLayerPtr> &layers) = 0;
    virtual void onLayersHidden(const std::vector<FramePointsLayerPtr> &layers) = 0;
};

// The point layers of a 3D scene and their visible flags. Listeners are not owned and must
// outlive the controller or never be notified again (remove them first).
class VisiblePointsController : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    [[nodiscard]] const std::vector<FramePointsLayerPtr> &layers() const { return m_layers; }
    void addListener(LayersStructureChangeListener *listener);
    void removeListener(LayersStructureChangeListener *listener);
    // Keys of the layers that start hidden; fill it before the layers are added.
    [[nodiscard]] QStringList &hiddenFrameKeys() { return m_hiddenFrameKeys; }

    void showLayerAndNotify(const FramePointsLayerPtr &layer);
    // With mustCreate the layers are added, each visible unless its key is among the hidden
    // frame keys, and listeners still receive the hidden ones; otherwise each becomes visible.
    void showLayersAndNotify(const std::vector<FramePointsLayerPtr> &layers,
                             bool mustCreate = false);
    void hideLayersAndNotify(const std::vector<FramePointsLayerPtr> &layers);

private:
    std::vector<FramePointsLayerPtr> m_layers;
    std::vector<LayersStructureChangeListener *> m_listeners;
    QStringList m_hiddenFrameKeys;
};

// Turns every frame of a frames repository into a layer, in time order, and shows exactly the
// layers of the frames a visibility list marks visible. Frames are looked up one per
// event-loop turn, in request order.
class FramesBasedVisiblePointsController final : public VisiblePointsController
{
    Q_OBJECT

public:
    explicit FramesBasedVisiblePointsController(FramesRepository &repository,
                                                QObject *parent = nullptr);

    // The same list as hiddenFrameKeys().
    [[nodiscard]] QStringList &initialHiddenFrameKeys() { return hiddenFrameKeys(); }

    void onFramesVisibilityChanged(
        const kestrum::common::FrameIndexInSequenceBasedList<kestrum::common::FrameVisibility>
            &visibility);

Q_SIGNALS:
    // A batch of looked-up frames has been added as layers.
    void layersLoaded();

private:
    void loadDataAndAddLayers(const std::vector<LidarFrameOverview> &overviews);
    void onNewFrames(const QList<LidarFrameOverview> &overviews);

    FramesRepository &m_repository;
    std::set<LidarFrameOverview, LidarFrameOverviewOrder> m_knownFrames;
};

} // namespace annotation_editor
