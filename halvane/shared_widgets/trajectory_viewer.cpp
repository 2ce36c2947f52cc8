#include "halvane/shared_widgets/trajectory_viewer.h"

#include "halvane/common/views/small_shared_views.h"
#include "halvane/shared_widgets/animated_loading_indicator.h"
#include "halvane/shared_widgets/trajectory_chart.h"

#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace halvane {

const QStringList &TrajectoryViewer::chartTitles()
{
    static const QStringList titles{
        QStringLiteral("Cartesian Position"), QStringLiteral("Cartesian Velocity"),
        QStringLiteral("Joint Position"),     QStringLiteral("Joint Velocity"),
        QStringLiteral("Gripper Position"),   QStringLiteral("Gripper Velocity")};
    return titles;
}

int TrajectoryViewer::chartHeight(int availableHeight)
{
    return std::max(0, (availableHeight - 48) / 6);
}

TrajectoryViewer::TrajectoryViewer(QUrl trajectoryUrl, QNetworkAccessManager &network, bool isStaff,
                                   kestrum::core::Clock &clock, QWidget *parent)
    : QWidget(parent), m_network(network), m_clock(clock), m_isStaff(isStaff),
      m_layout(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("trajectoryViewer"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    setTrajectoryUrl(trajectoryUrl);
}

TrajectoryViewer::~TrajectoryViewer() = default;

void TrajectoryViewer::setTrajectoryUrl(const QUrl &url)
{
    if (m_controller && m_controller->url() == url) {
        return;
    }
    m_data.reset();
    m_controller = std::make_unique<TrajectoryViewerController>(url, m_network, m_clock);
    m_controller->listen(this, [this](const TrajectoryViewerState &state) { showState(state); });
    showState(m_controller->state());
}

void TrajectoryViewer::clearContent()
{
    m_charts.clear();
    if (m_content != nullptr) {
        m_content->hide();
        m_content->deleteLater();
        m_content = nullptr;
    }
}

void TrajectoryViewer::showState(const TrajectoryViewerState &state)
{
    clearContent();
    m_content = new QWidget(this);
    auto *layout = new QVBoxLayout(m_content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kGap);
    switch (state.status) {
    case TrajectoryViewerStatus::loading:
        layout->addStretch();
        layout->addWidget(
            loadingIndicatorFor(this, QStringLiteral("Loading trajectory file"), m_content), 0,
            Qt::AlignCenter);
        layout->addStretch();
        break;
    case TrajectoryViewerStatus::errorLoading:
        layout->addWidget(new ErrorTextView(QStringLiteral("Error loading trajectory file"),
                                            m_isStaff, state.message, 4, m_content));
        break;
    case TrajectoryViewerStatus::loaded: {
        if (!m_data) {
            auto parsed = TrajectoryData::fromJson(state.json);
            if (const QString *error = std::get_if<QString>(&parsed)) {
                layout->addWidget(new ErrorTextView(QStringLiteral("Error loading trajectory file"),
                                                    m_isStaff, *error, 4, m_content));
                break;
            }
            m_data = std::get<TrajectoryData>(std::move(parsed));
        }
        const std::vector<TrajectoryData::Samples> series{
            m_data->cartesianPosition,     m_data->cartesianVelocity,
            m_data->jointPosition,         m_data->jointVelocity,
            m_data->gripperPositionAs2D(), m_data->gripperVelocityAs2D()};
        for (std::size_t i = 0; i < series.size(); ++i) {
            auto *chart = new TrajectoryChart(
                series[i], chartTitles()[static_cast<int>(i)], [this](double f) { seek(f); },
                m_content);
            chart->setFixedHeight(chartHeight(height()));
            chart->setProgress(m_progress);
            layout->addWidget(chart);
            m_charts.push_back(chart);
        }
        layout->addStretch();
        break;
    }
    }
    m_layout->addWidget(m_content);
}

void TrajectoryViewer::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    for (TrajectoryChart *chart : m_charts) {
        chart->setFixedHeight(chartHeight(height()));
    }
}

void TrajectoryViewer::seek(double fraction)
{
    if (std::isnan(fraction))
        return;
    if (m_playback != nullptr) {
        m_playback->seekToProgress(fraction);
    }
    m_progress = std::clamp(fraction, 0.0, 1.0);
    updateMarkers();
}

void TrajectoryViewer::followPlayback(qint64 positionMs, qint64 totalMs)
{
    if (totalMs <= 0) {
        return;
    }
    const double progress =
        std::clamp(static_cast<double>(positionMs) / static_cast<double>(totalMs), 0.0, 1.0);
    if (std::abs(progress - m_progress) > 0.001) {
        m_progress = progress;
        updateMarkers();
    }
}

void TrajectoryViewer::updateMarkers()
{
    ++m_markerUpdates;
    for (TrajectoryChart *chart : m_charts) {
        chart->setProgress(m_progress);
    }
}

} // namespace halvane
