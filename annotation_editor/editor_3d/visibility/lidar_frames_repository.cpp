#include "annotation_editor/editor_3d/visibility/lidar_frames_repository.h"

#include <stdexcept>

namespace annotation_editor {

void FramesRepository::onNewFramesLoaded(const std::vector<kestrum::common::LidarFrame> &frames)
{
    QList<LidarFrameOverview> overviews;
    for (const auto &frame : frames) {
        processNewFrameData(frame);
        overviews.append(LidarFrameOverview::fromFrame(frame));
    }
    Q_EMIT newFrames(overviews);
}

InMemoryLidarFramesRepository::InMemoryLidarFramesRepository(
    const std::vector<kestrum::common::LidarFrame> &frames, QObject *parent)
    : FramesRepository(parent)
{
    for (const auto &frame : frames)
        processNewFrameData(frame);
}

void InMemoryLidarFramesRepository::processNewFrameData(const kestrum::common::LidarFrame &frame)
{
    const auto overview = LidarFrameOverview::fromFrame(frame);
    for (auto &[stored, storedFrame] : m_frames) {
        if (stored == overview) {
            storedFrame = frame;
            return;
        }
    }
    m_frames.emplace_back(overview, frame);
}

kestrum::common::LidarFrame
InMemoryLidarFramesRepository::getFrame(const LidarFrameOverview &overview) const
{
    for (const auto &[stored, frame] : m_frames) {
        if (stored == overview)
            return frame;
    }
    throw std::out_of_range("No frame stored for key " + overview.frameKey.key.toStdString());
}

std::vector<LidarFrameOverview> InMemoryLidarFramesRepository::getAvailableFrames() const
{
    std::vector<LidarFrameOverview> overviews;
    overviews.reserve(m_frames.size());
    for (const auto &entry : m_frames)
        overviews.push_back(entry.first);
    return overviews;
}

} // namespace annotation_editor
