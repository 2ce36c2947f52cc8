#pragma once

#include <QImage>
#include <QWidget>

#include <optional>

namespace halvane::sequences {

struct LidarSequenceDataLoaderState;

// A plain overview of the loaded frames: the points of one frame seen from above, with the
// frame's index and how many frames are in. Stands where the viewer's window layout goes
// until the 3D viewer is hosted.
class SequenceFramesOverview final : public QWidget
{
    Q_OBJECT
public:
    explicit SequenceFramesOverview(int frameIndex, QWidget *parent = nullptr);

    void setLoaderState(const LidarSequenceDataLoaderState &state);

    [[nodiscard]] std::optional<qint64> shownFrameIndex() const { return m_shownFrame; }
    [[nodiscard]] qint64 shownPointCount() const { return m_pointCount; }
    [[nodiscard]] int loadedFrameCount() const { return m_loadedFrames; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int m_frameIndex = 0;
    std::optional<qint64> m_shownFrame;
    qint64 m_pointCount = 0;
    int m_loadedFrames = 0;
    int m_totalFrames = 0;
    // Points x, y of the shown frame in metres.
    std::vector<QPointF> m_points;
    QImage m_cache;
};

} // namespace halvane::sequences
