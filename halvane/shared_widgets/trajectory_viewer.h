#pragma once

#include "halvane/shared_widgets/trajectory_data.h"
#include "halvane/shared_widgets/trajectory_viewer_controller.h"

#include <QUrl>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class QNetworkAccessManager;
class QVBoxLayout;

namespace halvane {

class TrajectoryChart;

// The synchronised video playback the viewer follows and seeks.
class TrajectoryPlayback
{
public:
    virtual ~TrajectoryPlayback() = default;
    // Seeks every playback to that fraction (clamped to 0-1) of the total duration.
    virtual void seekToProgress(double fraction) = 0;
};

// Shows a recording's trajectory file as six stacked line charts with a playback marker.
class TrajectoryViewer final : public QWidget
{
    Q_OBJECT

public:
    static const QStringList &chartTitles();
    static constexpr int kGap = 8;

    TrajectoryViewer(QUrl trajectoryUrl, QNetworkAccessManager &network, bool isStaff,
                     kestrum::core::Clock &clock = kestrum::core::Clock::system(),
                     QWidget *parent = nullptr);
    ~TrajectoryViewer() override;

    // Another file: a new controller loads it and the decoded series are dropped.
    void setTrajectoryUrl(const QUrl &url);
    void setPlayback(TrajectoryPlayback *playback) { m_playback = playback; }
    // Follows the playback; moves the marker only when the progress changes by more than 0.001.
    void followPlayback(qint64 positionMs, qint64 totalMs);
    void seek(double fraction);

    [[nodiscard]] double progress() const { return m_progress; }
    [[nodiscard]] TrajectoryViewerController *controller() const { return m_controller.get(); }
    [[nodiscard]] std::vector<TrajectoryChart *> charts() const { return m_charts; }
    [[nodiscard]] int markerUpdates() const { return m_markerUpdates; }
    // The height of each chart for the given available height.
    [[nodiscard]] static int chartHeight(int availableHeight);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void showState(const TrajectoryViewerState &state);
    void clearContent();
    void updateMarkers();

    QNetworkAccessManager &m_network;
    kestrum::core::Clock &m_clock;
    bool m_isStaff;
    std::unique_ptr<TrajectoryViewerController> m_controller;
    std::optional<TrajectoryData> m_data;
    TrajectoryPlayback *m_playback = nullptr;
    QVBoxLayout *m_layout;
    QWidget *m_content = nullptr;
    std::vector<TrajectoryChart *> m_charts;
    double m_progress = 0;
    int m_markerUpdates = 0;
};

} // namespace halvane
