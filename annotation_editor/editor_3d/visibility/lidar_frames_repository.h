#pragma once

#include "annotation_editor/editor_3d/visibility/frame_points_layer.h"

#include <QList>
#include <QObject>

#include <vector>

namespace annotation_editor {

// The loaded frames of a sequence; announces newly loaded ones.
class FramesRepository : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Stores every frame, then announces their overviews in the given order.
    void onNewFramesLoaded(const std::vector<kestrum::common::LidarFrame> &frames);

    virtual void processNewFrameData(const kestrum::common::LidarFrame &frame) = 0;
    // Throws std::out_of_range when the frame is not stored.
    [[nodiscard]] virtual kestrum::common::LidarFrame
    getFrame(const LidarFrameOverview &overview) const = 0;
    [[nodiscard]] virtual std::vector<LidarFrameOverview> getAvailableFrames() const = 0;

Q_SIGNALS:
    void newFrames(const QList<annotation_editor::LidarFrameOverview> &overviews);
};

// Frames held in memory, in insertion order; an equal overview replaces the stored frame.
class InMemoryLidarFramesRepository final : public FramesRepository
{
    Q_OBJECT

public:
    explicit InMemoryLidarFramesRepository(
        const std::vector<kestrum::common::LidarFrame> &frames = {}, QObject *parent = nullptr);

    void processNewFrameData(const kestrum::common::LidarFrame &frame) override;
    [[nodiscard]] kestrum::common::LidarFrame
    getFrame(const LidarFrameOverview &overview) const override;
    [[nodiscard]] std::vector<LidarFrameOverview> getAvailableFrames() const override;

private:
    std::vector<std::pair<LidarFrameOverview, kestrum::common::LidarFrame>> m_frames;
};

} // namespace annotation_editor
